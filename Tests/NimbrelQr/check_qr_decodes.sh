#!/usr/bin/env bash
# The QR image of a 200-character link address, written as a PNG, must decode back to the same
# text; the image of an empty text is 29 x 29.
set -euo pipefail
tool="$1"
work="$2"
mkdir -p "$work"

if ! command -v zbarimg >/dev/null; then
  echo "zbarimg is missing (Debian package zbar-tools)" >&2
  exit 1
fi

prefix="https://accounts.example.net/link?session="
link="$prefix$(printf 'Ab9-_.~%.0s' $(seq 1 30) | head -c $((200 - ${#prefix})))"
[ "${#link}" -eq 200 ] || { echo "link is ${#link} characters, not 200" >&2; exit 1; }

"$tool" "$work/link.png" "$link" >/dev/null
decoded="$(zbarimg --quiet --raw "$work/link.png" 2>/dev/null)"
if [ "$decoded" != "$link" ]; then
  echo "decoded text differs:" >&2
  echo "  wrote: $link" >&2
  echo "  read:  $decoded" >&2
  exit 1
fi

size="$("$tool" "$work/empty.png" "")"
if [ "$size" != "29" ]; then
  echo "empty text gave a $size x $size image, not 29 x 29" >&2
  exit 1
fi
echo "QR link of ${#link} characters decodes back; empty text gives 29 x 29"
