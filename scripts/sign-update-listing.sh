#!/usr/bin/env bash
# Signs an update listing for the update service.
#
#   scripts/sign-update-listing.sh KEY.pem PRODUCT VERSION LISTING > answer.txt
#   scripts/sign-update-listing.sh --public-key KEY.pem
#
# KEY.pem is an Ed25519 private key (openssl genpkey -algorithm ed25519 -out KEY.pem); the
# second form prints its public key as the 64 hexadecimal digits that the program's online
# settings ("updatePublicKey") expect.
#
# What is signed: the bytes
#
#   "korvane-update-listing\n" "product=" PRODUCT "\n" "version=" VERSION "\n" LISTING
#
# where LISTING is the listing exactly as the service sends it (the table text form). The
# service answers the signature request with two lines: VERSION, then the signature as 128
# hexadecimal digits; this script prints exactly that answer. The program checks the signature
# over its own product name, the version of the answer and the listing it received, so a listing
# signed for another product does not pass, and refuses a version older than the installed one
# (versions are compared number by number: "1.0.0.10" is newer than "1.0.0.9").
set -euo pipefail

hex() { od -An -v -tx1 | tr -d ' \n'; }

if [ "${1:-}" = "--public-key" ] && [ $# -eq 2 ]; then
  # The raw key is the last 32 bytes of the DER form.
  openssl pkey -in "$2" -pubout -outform DER | tail -c 32 | hex
  echo
  exit 0
fi
if [ $# -ne 4 ]; then
  sed -n '2,8p' "$0" >&2
  exit 2
fi
key=$1 product=$2 version=$3 listing=$4
case "$product$version" in
  *$'\n'*) echo "sign-update-listing: product and version are one line each" >&2; exit 2 ;;
esac
signed=$(mktemp)
trap 'rm -f "$signed"' EXIT
{ printf 'korvane-update-listing\nproduct=%s\nversion=%s\n' "$product" "$version"; cat "$listing"; } >"$signed"
printf '%s\n' "$version"
openssl pkeyutl -sign -rawin -inkey "$key" -in "$signed" | hex
echo
