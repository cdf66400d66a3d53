"""Writes a zip archive with exactly the entries asked for, including ones a careful writer refuses.

usage: make_zip.py OUT.zip ENTRY...
  NAME=FILE        a file entry NAME holding the bytes of FILE
  link:NAME=TARGET a symbolic link entry NAME pointing at TARGET
  dir:NAME         a folder entry NAME (ending in "/")
"""
import stat
import sys
import zipfile

with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as archive:
    for entry in sys.argv[2:]:
        kind, _, rest = entry.rpartition(":") if entry.startswith(("link:", "dir:")) else ("", "", entry)
        if kind == "dir":
            info = zipfile.ZipInfo(rest if rest.endswith("/") else rest + "/")
            info.external_attr = (stat.S_IFDIR | 0o755) << 16
            archive.writestr(info, b"")
            continue
        name, _, value = rest.partition("=")
        info = zipfile.ZipInfo(name)
        info.create_system = 3  # Unix, so that the mode bits count
        if kind == "link":
            info.external_attr = (stat.S_IFLNK | 0o777) << 16
            archive.writestr(info, value.encode())
        else:
            info.external_attr = (stat.S_IFREG | 0o644) << 16
            with open(value, "rb") as source:
                archive.writestr(info, source.read(), zipfile.ZIP_DEFLATED)
