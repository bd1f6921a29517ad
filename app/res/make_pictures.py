#!/usr/bin/env python3
"""Draws the icon and the pictures of Quorvik.exe from code.

Writes quorvik.ico, file_open.ico, review.ico, terminate.ico and
picture1.bmp next to this script. The build uses the written files, so it
needs no Python; run this again after changing a drawing.
"""
import math
import os
import struct

SAMPLES = 4  # supersampling per axis, for smooth edges


# Shapes in unit coordinates: (0, 0) top left, (1, 1) bottom right.
def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def round_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def line(x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy
    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2
    return inside


def octagon(cx, cy, r):
    return polygon([(cx + r * math.cos(math.pi / 8 + k * math.pi / 4),
                     cy + r * math.sin(math.pi / 8 + k * math.pi / 4)) for k in range(8)])


# Drawings: lists of (shape, (r, g, b)), painted in order.
INK = (32, 32, 32)
PAPER = (255, 255, 255)
RULE = (128, 128, 160)


def page(x0, y0, x1, y1, fold):
    outline = polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)])
    w = 0.045
    inner = polygon([(x0 + w, y0 + w), (x1 - fold - w / 2, y0 + w), (x1 - w, y0 + fold + w / 2),
                     (x1 - w, y1 - w), (x0 + w, y1 - w)])
    corner = polygon([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)])
    return [(outline, INK), (inner, PAPER), (corner, (200, 200, 200))]


def rules(x0, x1, y0, step, count, width=0.05):
    return [(rect(x0, y0 + k * step, x1, y0 + k * step + width), RULE) for k in range(count)]


def app_icon():
    blue = (0, 0, 255)
    return ([(round_rect(0.02, 0.02, 0.98, 0.98, 0.16), (0, 0, 128)),
             (round_rect(0.06, 0.06, 0.94, 0.94, 0.13), blue)]
            + page(0.22, 0.12, 0.78, 0.88, 0.16)
            + rules(0.3, 0.7, 0.36, 0.11, 5)
            + [(rect(0.3, 0.78, 0.52, 0.83), (220, 0, 0))])


def picture1():
    return (page(0.12, 0.05, 0.82, 0.95, 0.2)
            + [(rect(0.22, 0.72, 0.72, 0.76), INK),
               (rect(0.26, 0.48, 0.36, 0.72), (0, 0, 255)),
               (rect(0.42, 0.30, 0.52, 0.72), (0, 160, 0)),
               (rect(0.58, 0.56, 0.68, 0.72), (220, 0, 0))])


def file_open():
    back = polygon([(0.06, 0.22), (0.38, 0.22), (0.46, 0.32), (0.86, 0.32), (0.86, 0.86),
                    (0.06, 0.86)])
    front = polygon([(0.22, 0.46), (0.98, 0.46), (0.84, 0.86), (0.06, 0.86)])
    inner = polygon([(0.26, 0.51), (0.91, 0.51), (0.80, 0.81), (0.13, 0.81)])
    return [(back, INK), (polygon([(0.1, 0.27), (0.36, 0.27), (0.44, 0.37), (0.82, 0.37),
                                   (0.82, 0.82), (0.1, 0.82)]), (200, 160, 40)),
            (front, INK), (inner, (255, 210, 70))]


def review():
    return (page(0.08, 0.04, 0.66, 0.8, 0.16)
            + rules(0.16, 0.56, 0.26, 0.1, 5)
            + [(ring(0.6, 0.6, 0.15, 0.23), INK),
               (circle(0.6, 0.6, 0.15), (200, 235, 255)),
               (line(0.76, 0.76, 0.94, 0.94, 0.13), INK)])


def terminate():
    return [(octagon(0.5, 0.5, 0.48), INK),
            (octagon(0.5, 0.5, 0.43), (210, 0, 0)),
            (line(0.3, 0.3, 0.7, 0.7, 0.13), PAPER),
            (line(0.7, 0.3, 0.3, 0.7, 0.13), PAPER)]


def render(drawing, size):
    """Rows of (r, g, b, a) pixels, top row first."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / size
                    y = (py + (sy + 0.5) / SAMPLES) / size
                    colour = None
                    for shape, paint in drawing:
                        if shape(x, y):
                            colour = paint
                    if colour is not None:
                        r += colour[0]
                        g += colour[1]
                        b += colour[2]
                        a += 1
            n = SAMPLES * SAMPLES
            row.append((round(r / a) if a else 0, round(g / a) if a else 0,
                        round(b / a) if a else 0, round(255 * a / n)))
        rows.append(row)
    return rows


def icon_image(rows):
    size = len(rows)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b''.join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + pixels + bytes(mask)


def write_icon(path, drawing, sizes):
    images = [icon_image(render(drawing, size)) for size in sizes]
    data = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(sizes, images):
        data += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(path, 'wb') as out:
        out.write(data + b''.join(images))


def write_bitmap(path, drawing, size, background):
    rows = render(drawing, size)
    stride = (size * 3 + 3) // 4 * 4
    pixels = bytearray()
    for row in reversed(rows):
        line_bytes = bytearray()
        for (r, g, b, a) in row:
            mix = lambda c, k: round((c * a + background[k] * (255 - a)) / 255)
            line_bytes += bytes((mix(b, 2), mix(g, 1), mix(r, 0)))
        pixels += line_bytes + bytes(stride - len(line_bytes))
    info = struct.pack('<IiiHHIIiiII', 40, size, size, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(path, 'wb') as out:
        out.write(header + info + pixels)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    write_icon(os.path.join(here, 'quorvik.ico'), app_icon(), [16, 32, 48])
    write_icon(os.path.join(here, 'file_open.ico'), file_open(), [16, 24, 32, 48])
    write_icon(os.path.join(here, 'review.ico'), review(), [16, 24, 32, 48])
    write_icon(os.path.join(here, 'terminate.ico'), terminate(), [16, 24, 32, 48])
    write_bitmap(os.path.join(here, 'picture1.bmp'), picture1(), 32, (192, 192, 192))


if __name__ == '__main__':
    main()
