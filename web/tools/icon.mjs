// The app's icon, drawn at any size: a suitcase on the page's blue, kept inside the middle circle
// that a phone's mask leaves whole. Written as PNG with no library beyond zlib.
import { deflateSync } from "node:zlib";

export const c_Background = [0x1b, 0x28, 0x38];
const c_Case = [0xf2, 0xa1, 0x3b];
const c_Strap = [0x8a, 0x4b, 0x16];

// Signed distance to a rounded box given by its centre, half size and corner radius (unit square).
function roundedBox(_X, _Y, _Cx, _Cy, _Hw, _Hh, _R) {
  const qx = Math.abs(_X - _Cx) - _Hw + _R;
  const qy = Math.abs(_Y - _Cy) - _Hh + _R;
  return Math.hypot(Math.max(qx, 0), Math.max(qy, 0)) + Math.min(Math.max(qx, qy), 0) - _R;
}

// Front to back: the first shape that covers a point gives its colour.
const c_Shapes = [
  { color: c_Strap, distance: (x, y) => Math.min(roundedBox(x, y, 0.38, 0.58, 0.035, 0.2, 0.01), roundedBox(x, y, 0.62, 0.58, 0.035, 0.2, 0.01)) },
  { color: c_Case, distance: (x, y) => roundedBox(x, y, 0.5, 0.58, 0.25, 0.19, 0.05) },
  // The handle: a ring above the case, cut off where the case begins.
  { color: c_Case, distance: (x, y) => Math.max(roundedBox(x, y, 0.5, 0.36, 0.1, 0.07, 0.04), -roundedBox(x, y, 0.5, 0.36, 0.065, 0.035, 0.02), y - 0.4) },
];

function shade(_X, _Y, _Pixel) {
  let color = c_Background;
  for (let i = c_Shapes.length - 1; i >= 0; --i) {
    // One pixel of soft edge.
    const cover = Math.min(1, Math.max(0, 0.5 - c_Shapes[i].distance(_X, _Y) / _Pixel));
    if (cover > 0)
      color = color.map((channel, c) => channel + (c_Shapes[i].color[c] - channel) * cover);
  }
  return color;
}

function crc32(_Bytes) {
  let crc = ~0;
  for (const byte of _Bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; ++k)
      crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return ~crc >>> 0;
}

function chunk(_Type, _Data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(_Data.length, 0);
  head.write(_Type, 4, "ascii");
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), _Data])), 0);
  return Buffer.concat([head, _Data, tail]);
}

// An opaque RGB PNG of _Size × _Size pixels.
export function iconPng(_Size) {
  const rows = Buffer.alloc(_Size * (1 + 3 * _Size));
  for (let y = 0; y < _Size; ++y) {
    const row = y * (1 + 3 * _Size);
    for (let x = 0; x < _Size; ++x) {
      const color = shade((x + 0.5) / _Size, (y + 0.5) / _Size, 1 / _Size);
      for (let c = 0; c < 3; ++c)
        rows[row + 1 + 3 * x + c] = Math.round(color[c]);
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(_Size, 0);
  header.writeUInt32BE(_Size, 4);
  header.set([8, 2, 0, 0, 0], 8);
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  return Buffer.concat([signature, chunk("IHDR", header), chunk("IDAT", deflateSync(rows, { level: 9 })), chunk("IEND", Buffer.alloc(0))]);
}
