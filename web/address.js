// The input kept in the address as `#input=` and its percent-encoded bytes.
// Text encodes exactly as encodeURIComponent would encode it; bytes that are
// not UTF-8 are percent-encoded one by one, so a link carries any input file
// byte for byte.

const keep = /[A-Za-z0-9\-_.!~*'()]/;
const prefix = '#input=';

export function input_address(bytes) {
  let s = prefix;
  for (const b of bytes) {
    const c = String.fromCharCode(b);
    s += b < 0x80 && keep.test(c) ? c : '%' + b.toString(16).toUpperCase().padStart(2, '0');
  }
  return s;
}

// The bytes that a hash holds, or null when it holds no input. Characters
// that are not percent-encoded (typed into the address bar) count as their
// UTF-8 bytes; a '%' not followed by two hex digits counts as itself.
export function input_from_hash(hash) {
  if (!hash.startsWith(prefix)) return null;
  const s = hash.slice(prefix.length);
  const bytes = [];
  const encoder = new TextEncoder();
  for (let i = 0; i < s.length;) {
    if (s[i] === '%' && /^[0-9A-Fa-f]{2}$/.test(s.slice(i + 1, i + 3))) {
      bytes.push(parseInt(s.slice(i + 1, i + 3), 16));
      i += 3;
    } else {
      const c = String.fromCodePoint(s.codePointAt(i));
      bytes.push(...encoder.encode(c));
      i += c.length;
    }
  }
  return Uint8Array.from(bytes);
}
