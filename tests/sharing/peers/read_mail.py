"""Parses a received message with Python's email package and prints what the tests check, as JSON:
the headers, and every part with its type, transfer encoding, file name and decoded bytes (base64).

usage: read_mail.py FILE.eml
"""
import base64
import email
import email.policy
import json
import sys

with open(sys.argv[1], "rb") as source:
    message = email.message_from_binary_file(source, policy=email.policy.default)

parts = []
for part in message.walk():
    if part.is_multipart():
        continue
    parts.append({
        "type": part.get_content_type(),
        "charset": part.get_content_charset(),
        "encoding": part.get("Content-Transfer-Encoding", ""),
        "filename": part.get_filename(),
        "data": base64.b64encode(part.get_payload(decode=True)).decode(),
    })

print(json.dumps({
    "headers": {name: str(value) for name, value in message.items()},
    "content_type": message.get_content_type(),
    "parts": parts,
}))
