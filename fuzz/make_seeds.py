#!/usr/bin/env python3
"""Writes the seed corpus of box_frames_fuzz: small valid box files.

Run from anywhere; the files go to corpus/box_frames next to this script.
The record tags match the adapters that box_frames_fuzz.cpp registers.
"""
import os
import struct
import zlib

STRICT = 32 + 1  # field 0 integer (required), 1 text, 2 list of strict records
LOOSE = 32 + 2   # any fields
FLAG = 32 + 3    # one byte


def u32(n):
    return struct.pack('<I', n)


def num(x):
    return struct.pack('<d', float(x))


def text(s):
    b = s.encode('utf-8')
    return u32(len(b)) + b


def v_null():
    return b'\x00'


def v_int(n):
    return b'\x01' + num(n)


def v_real(x):
    return b'\x02' + num(x)


def v_bool(b):
    return b'\x03' + (b'\x01' if b else b'\x00')


def v_text(s):
    return b'\x04' + text(s)


def v_bytes(b):
    return b'\x05' + u32(len(b)) + b


def v_ints(xs):
    return b'\x06' + u32(len(xs)) + b''.join(num(x) for x in xs)


def v_reals(xs):
    return b'\x07' + u32(len(xs)) + b''.join(num(x) for x in xs)


def v_bools(xs):
    return b'\x08' + u32(len(xs)) + bytes(1 if x else 0 for x in xs)


def v_texts(xs):
    return b'\x09' + u32(len(xs)) + b''.join(text(x) for x in xs)


def v_list(items):
    return b'\x0a' + u32(len(items)) + b''.join(items)


def v_map(entries):
    return b'\x0b' + u32(len(entries)) + b''.join(k + v for k, v in entries)


def record(tag, fields):
    return bytes([tag, len(fields)]) + b''.join(bytes([n]) + v for n, v in fields)


def strict(i, name, children=()):
    fields = [(0, v_int(i)), (1, v_text(name))]
    if children:
        fields.append((2, v_list(list(children))))
    return record(STRICT, fields)


def frame(key, value=None):
    if isinstance(key, int):
        body = b'\x00' + u32(key)
    else:
        k = key.encode('utf-8')
        body = b'\x01' + bytes([len(k)]) + k
    if value is not None:
        body += value
    head = u32(len(body) + 8) + body
    return head + u32(zlib.crc32(head) & 0xFFFFFFFF)


SEEDS = {
    'empty': b'',
    'plain_values': frame(1, v_text('one')) + frame('k', v_int(7)) + frame(2, v_real(2.5))
    + frame(3, v_bool(True)) + frame(4, v_null()),
    'deletion': frame(1, v_text('a')) + frame(1) + frame(2, v_text('b')),
    'typed_lists': frame(1, v_bytes(b'\x01\x02')) + frame(2, v_ints([1, -2, 3]))
    + frame(3, v_reals([0.5])) + frame(4, v_bools([True, False])) + frame(5, v_texts(['p', 'q'])),
    'list_and_map': frame(1, v_list([v_int(1), v_null(), v_text('x')]))
    + frame(2, v_map([(v_text('a'), v_bool(True)), (v_int(3), v_list([]))])),
    'records': frame(10, strict(1, 'first')) + frame(11, strict(2, 'second', [strict(3, 'child')]))
    + frame(12, record(LOOSE, [(0, v_text('loose')), (7, v_reals([1.0]))]))
    + frame(13, bytes([FLAG, 2])),
    'unicode': frame('schl\u00fcssel', v_text('\u00e9t\u00e9 \u2603 \U0001F600')),
    'nested': frame(1, v_list([v_list([v_map([(v_text('k'), strict(5, 'deep'))])])])),
    'overwrites': b''.join(frame(i % 3, v_text('v%d' % i)) for i in range(12)),
}


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'box_frames')
    os.makedirs(folder, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(folder, name + '.box'), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
