#!/usr/bin/env python3
"""Writes the corpus of small broken (and a few sound) cardlinker files into tests/data/broken/.

Every file is built here from the GIF89a block layout and the cardlinker conventions; nothing is
copied from elsewhere. The output is deterministic, so re-running the script leaves the committed
files unchanged. The fuzz targets use the folder as their seed corpus and BrokenFilesTest reads it.

Usage: python3 tests/data/make_broken_corpus.py [output folder]
"""

import base64
import hashlib
import pathlib
import re
import sys

CRLF = b"\r\n"
START_MARKER = b"|x|x|"
END_MARKER = b"|z|z|"
SIZE_LIMIT = 4096


# --- GIF blocks -------------------------------------------------------------------------------


def sub_blocks(data):
    """Data cut into sub-blocks of at most 255 bytes, then the terminator."""
    out = bytearray()
    for pos in range(0, len(data), 255):
        piece = data[pos:pos + 255]
        out.append(len(piece))
        out += piece
    out.append(0)
    return bytes(out)


def palette_bits(count):
    bits = 1
    while (1 << bits) < count:
        bits += 1
    return bits


def screen(width, height, palette):
    """Signature, logical screen descriptor and global colour table."""
    bits = palette_bits(len(palette))
    table = bytearray()
    for i in range(1 << bits):
        table += bytes(palette[i]) if i < len(palette) else b"\0\0\0"
    packed = 0x80 | ((bits - 1) << 4) | (bits - 1)
    return b"GIF89a" + width.to_bytes(2, "little") + height.to_bytes(2, "little") + bytes([packed, 0, 0]) + table


def graphic_control(transparent_index=None, delay=0):
    flags = 1 if transparent_index is not None else 0
    return b"\x21\xF9\x04" + bytes([flags]) + delay.to_bytes(2, "little") + bytes([transparent_index or 0, 0])


def netscape_loop():
    return b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"


def comment(data):
    return b"\x21\xFE" + sub_blocks(data)


def lzw_encode(pixels, min_code_size):
    """Variable-length LZW as GIF uses it: clear code first, a new table when it is full."""
    clear = 1 << min_code_size
    end = clear + 1
    bits = bytearray()
    acc = 0
    nacc = 0

    def emit(code, width):
        nonlocal acc, nacc
        acc |= code << nacc
        nacc += width
        while nacc >= 8:
            bits.append(acc & 0xFF)
            acc >>= 8
            nacc -= 8

    def fresh():
        return {bytes([i]): i for i in range(clear)}, end + 1, min_code_size + 1

    table, next_code, width = fresh()
    emit(clear, width)
    current = b""
    for p in pixels:
        candidate = current + bytes([p])
        if candidate in table:
            current = candidate
            continue
        emit(table[current], width)
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            # The decoder widens its codes once the next free code no longer fits.
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            emit(clear, width)
            table, next_code, width = fresh()
        current = bytes([p])
    if current:
        emit(table[current], width)
    emit(end, width)
    if nacc:
        bits.append(acc & 0xFF)
    return bytes(bits)


def image(width, height, pixels, min_code_size=None, palette_size=4, left=0, top=0, data=None):
    """Image descriptor, LZW minimum code size and image data sub-blocks."""
    if min_code_size is None:
        min_code_size = max(2, palette_bits(palette_size))
    if data is None:
        data = lzw_encode(pixels, min_code_size)
    descriptor = (b"\x2C" + left.to_bytes(2, "little") + top.to_bytes(2, "little") + width.to_bytes(2, "little")
                  + height.to_bytes(2, "little") + b"\x00")
    return descriptor + bytes([min_code_size]) + sub_blocks(data)


PALETTE = [(16, 32, 96), (240, 200, 40), (250, 250, 250), (200, 30, 60)]


def banner_pixels(width, height, seed):
    return [((x // 3) ^ (y // 2) ^ seed) % len(PALETTE) for y in range(height) for x in range(width)]


def banner_frame(width=24, height=8, seed=0):
    return image(width, height, banner_pixels(width, height, seed), palette_size=len(PALETTE))


# --- Cardlinker slots and the attachment container -----------------------------------------------


def pipe_record(*values):
    return "| " + " | ".join(values) + " | "


def slot_data(text):
    """A slot value as the writer stores it: every line followed by CR LF."""
    if text == "":
        return b""
    lines = re.split(r"\r\n|\r|\n", text)
    if text.endswith(("\r", "\n")):
        lines.pop()
    return b"".join(line.encode("cp1252") + CRLF for line in lines)


def header_slot(site):
    # Stands in for the enciphered header: hexadecimal text of the same kind, not a real cipher text.
    return hashlib.sha256(site.encode()).hexdigest().upper()


def slot_values(site, kind="| 0 | 0 | 0 | ", **overrides):
    """The 18 slot texts of a bookmark for `site`; an override such as s3="..." replaces slot 3."""
    values = [
        header_slot(site),
        site,
        "Fresh bread and pastries,\r\nbaked before sunrise.\r\n",
        pipe_record("Open on Sundays now", "http://bakery.example/sunday"),
        "Found through a friend.\r\n",
        pipe_record("orders@bakery.example", "kitchen@bakery.example", ""),
        "Harbour Lights Bakery - www.bakery.example",
        "12 Quay Street\r\nPortsmouth\r\nTel. 023 555 0199\r\n",
        "English -- en",
        "Self published",
        "Food",
        "United Kingdom -- gb",
        "1",
        kind,
        "Menu: http://bakery.example/menu\r\n",
        "212,-37",
        "0",
        pipe_record("reply@bakery.example", "Thanks for your order", "We will call you back."),
    ]
    for slot, value in overrides.items():
        values[int(slot.lstrip("s"))] = value
    return values


def slot_extensions(values):
    return b"".join(comment(slot_data(v) if isinstance(v, str) else v) for v in values)


def cardlinker(site, frames=1, transparent=False, values=None, width=24, height=8):
    out = screen(width, height, PALETTE)
    if transparent:
        out += graphic_control(0)
    out += netscape_loop() + slot_extensions(values or slot_values(site))
    for frame in range(frames):
        if frame:
            out += graphic_control(None, delay=50)
        out += banner_frame(width, height, seed=frame)
    return out + b"\x3B"


def entry_line(name, offset, size, info="", storage="S", offset_copy=None):
    off = f"{offset:09d}" if isinstance(offset, int) else offset
    copy = off if offset_copy is None else offset_copy
    return f" {name} | N | {off} | {size} | {info} | {storage} | {copy} | ".encode("cp1252")


def container(gif, attachments, tweak=None):
    """The container behind `gif`: markers, index and data. `tweak(i, fields)` may falsify entries."""
    index_length = sum(len(entry_line(name, 0, len(data))) + 2 for name, data in attachments)
    pos = len(gif) + index_length + 10
    lines = []
    for i, (name, data) in enumerate(attachments):
        fields = {"name": name, "offset": pos, "size": len(data)}
        if tweak:
            tweak(i, fields)
        lines.append(entry_line(fields.pop("name"), fields.pop("offset"), fields.pop("size"), **fields))
        pos += len(data)
    index = b"".join(line + CRLF for line in lines)
    return START_MARKER + index + END_MARKER + b"".join(data for _, data in attachments)


def with_attachments(gif, attachments, tweak=None):
    return gif + container(gif, attachments, tweak)


NOTES = b"Opening hours\r\nMon-Fri 6:00-18:00\r\nSat 7:00-13:00\r\n"
NOTES_INFO = "Opening hours as text"
TRACK = bytes((i * 7 + 3) % 256 for i in range(300))


def b64(text):
    return base64.b64encode(text.encode()).decode()


# --- The corpus --------------------------------------------------------------------------------


def build():
    files = {}
    www = cardlinker("Harbour Lights Bakery", transparent=True)
    files["valid_www.gif"] = www

    mail_values = slot_values("Quay Street Mail", kind="| 1 | 1 | 0 | ")
    mail = cardlinker("Quay Street Mail", values=mail_values)
    files["valid_mail_with_attachments.gif"] = with_attachments(
        mail, [("notes.txt", NOTES), ("Site sound.wav", TRACK[:120])],
        tweak=lambda i, f: f.update(info=b64(NOTES_INFO)) if i == 0 else None)

    # Two frames, the bare kind "1" in slot 13, and no slots after it.
    short_values = slot_values("Evening Concerts", kind="1")[:14]
    files["valid_two_frames_14_slots.gif"] = with_attachments(
        cardlinker("Evening Concerts", frames=2, values=short_values), [("track 1.mp3", TRACK)])

    # Structure damage.
    files["truncated_header.gif"] = www[:10]
    slot9 = find_slot(www, 9)
    files["truncated_in_slot_9.gif"] = www[:slot9 + 7]
    files["truncated_in_image.gif"] = www[:len(www) - 12]
    files["missing_trailer.gif"] = www[:-1]
    files["bytes_after_trailer.gif"] = www + bytes((i * 31 + 5) % 251 for i in range(200))

    past_end = bytearray(www[:find_slot(www, 5)])
    past_end += b"\x21\xFE\xC8" + b"cut short"  # claims 200 bytes, holds 9
    files["subblock_past_end.gif"] = bytes(past_end)

    empty_values = slot_values("Empty Slots")
    empty_values[1] = b""
    empty_values[6] = b""
    files["empty_comment.gif"] = cardlinker("Empty Slots", values=empty_values)

    # Picture damage: the blocks are well formed, the picture in them is not.
    plain = screen(24, 8, PALETTE) + netscape_loop() + slot_extensions(slot_values("Odd Pictures"))
    files["zero_dimensions.gif"] = (screen(0, 0, PALETTE) + slot_extensions(slot_values("Zero"))
                                    + image(0, 0, [], palette_size=4) + b"\x3B")
    files["huge_dimensions.gif"] = plain + image(65535, 65535, banner_pixels(24, 8, 1)) + b"\x3B"
    files["colour_index_past_table.gif"] = plain + image(24, 8, [(i * 5) % 16 for i in range(192)],
                                                         min_code_size=4) + b"\x3B"
    files["lzw_code_size_13.gif"] = plain + image(24, 8, [], min_code_size=13,
                                                  data=bytes(range(40))) + b"\x3B"

    # Container damage.
    two = [("notes.txt", NOTES), ("track.mp3", TRACK)]
    files["index_offset_past_end.gif"] = with_attachments(
        www, two, tweak=lambda i, f: f.update(offset=f["offset"] + 5000) if i == 1 else None)
    files["index_size_past_end.gif"] = with_attachments(
        www, two, tweak=lambda i, f: f.update(size=f["size"] + 1) if i == 1 else None)
    files["index_numbers_not_numbers.gif"] = with_attachments(
        www, [("a.txt", b"aaaa"), ("b.txt", b"bbbb"), ("c.txt", b"cccc")],
        tweak=lambda i, f: f.update(
            [("offset", "0000000x1"), ("size", "-4"), ("size", "99999999999999999999")][i:i + 1]))
    unsafe = [("../escape.txt", b"up one"), ("sub/dir.txt", b"nested"), ("/tmp/absolute.txt", b"absolute"),
              ("..", b"dots"), ("back\\slash.txt", b"backslash"), ("kept.txt", b"a safe name")]
    files["index_unsafe_names.gif"] = with_attachments(www, unsafe)
    files["index_without_end_marker.gif"] = www + START_MARKER + entry_line("lost.txt", len(www) + 60, 4) + CRLF

    # Reproducers of fuzz findings, kept with the names that the fuzz targets mention.
    # A writer that left out the space before a bar: the letter next to it is not ASCII.
    files["pipe_field_letter_at_bar.gif"] = cardlinker(
        "Cafe Ole", values=slot_values("Cafe Ole", s3="| Caf\u00e9 Ol\u00e9| http://cafe.example | "))
    # A first frame with a comment, a graphic control extension and another comment.
    files["comment_behind_graphic_control.gif"] = (
        screen(24, 8, PALETTE) + comment(b"Drawn by hand\r\n") + graphic_control(1, delay=20)
        + comment(b"Frame 1\r\n") + banner_frame() + b"\x3B")
    files["index_entry_marked_pending.gif"] = with_attachments(
        www, [("notes.txt", NOTES)], tweak=lambda i, f: f.update(storage="D"))

    # Numbers that fit in 64 bits, but whose sums do not.
    files["index_numbers_overflow.gif"] = with_attachments(
        www, [("last.bin", b"z"), ("huge.bin", b"")],
        tweak=lambda i, f: f.update([("offset", str(2**63 - 1)), ("size", 2**63 - 100)][i:i + 1]))

    tiny = screen(2, 2, PALETTE[:2]) + image(2, 2, [0, 1, 1, 0], palette_size=2) + b"\x3B"
    files["start_marker_before_95.gif"] = with_attachments(tiny, [("early.txt", b"too early")])
    return files


def find_slot(gif, slot):
    """Offset of comment extension number `slot` (counting from 0) in a file of this script."""
    pos = -1
    for _ in range(slot + 1):
        pos = gif.index(b"\x21\xFE", pos + 1)
    return pos


def main():
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent / "broken"
    out.mkdir(parents=True, exist_ok=True)
    files = build()
    for name, data in files.items():
        if len(data) >= SIZE_LIMIT:
            sys.exit(f"{name}: {len(data)} bytes, the corpus keeps files below {SIZE_LIMIT}")
        (out / name).write_bytes(data)
    print(f"wrote {len(files)} files to {out}")


if __name__ == "__main__":
    main()
