# Sourced by scripts/test.sh and scripts/fuzz.sh (with $top set): the compiler cache.
#
# Paths below the checkout count relative to it, so a fresh clone in another folder finds what
# an earlier build of the same sources compiled.
export CCACHE_BASEDIR="$top"
export CCACHE_NOHASHDIR=1
# The plain, sanitizer and fuzz builds' objects must all fit, and those of a few commits besides:
# a new machine's cache holds 5 GB. A larger or unlimited (0) size is kept.
kv_cache_size=20G
if command -v ccache >/dev/null; then
  kv_cache_have=$(numfmt --from=iec "$(ccache -k max_size)" 2>/dev/null || echo 0)
  if [ "$kv_cache_have" -ne 0 ] && [ "$kv_cache_have" -lt "$(numfmt --from=iec "$kv_cache_size")" ]; then
    ccache --max-size="$kv_cache_size" >/dev/null
  fi
fi

# kv_cache_count FOLDER: counts this run's compiler cache look-ups in FOLDER (call before its build);
# kv_cache_found FOLDER then says how many were found, for the build's time line.
kv_cache_count() {
  export CCACHE_STATSLOG="$top/$1/ccache-stats.log"
  mkdir -p "$top/$1"
  : >"$CCACHE_STATSLOG"
}
kv_cache_found() {
  command -v ccache >/dev/null || return 0
  CCACHE_STATSLOG="$top/$1/ccache-stats.log" ccache --show-log-stats 2>/dev/null |
    awk '/^ *Hits:/ {printf ", compiler cache %d of %d found", $2, $4}' || true
}
