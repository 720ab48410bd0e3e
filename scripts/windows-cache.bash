# The libraries for Windows that Debian does not ship built for it, made from Debian's own source
# packages and kept in a cache outside the work tree (sourced by scripts/build-windows and
# scripts/test-windows-core, which say() and fail() in their own names).
#
# KORVANNE_WINDOWS_CACHE (default /var/cache/korvanne-windows) holds the sources, the cached builds
# (.tar.zst, keyed by everything each was built from) and the builds unpacked at their fixed paths.

cache=${KORVANNE_WINDOWS_CACHE:-/var/cache/korvanne-windows}
triple=x86_64-w64-mingw32
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
if ! mkdir -p "$cache" 2>/dev/null || [ ! -w "$cache" ]; then
  "${as_root[@]}" mkdir -p "$cache"
  "${as_root[@]}" chown "$(id -u):$(id -g)" "$cache"
fi
# Takes the cache's lock NAME on descriptor FD, waiting for another build that holds it: two builds
# on one machine (two work trees, or a pristine root that mounts the cache) take turns. flock needs
# the file open for reading only, so the lock serves every user of the cache, also one whose file
# another user made (a build as root beside a pristine root's user).
lock_cache() {  # NAME FD
  local file=$cache/.$1.lock
  [ -e "$file" ] || : >"$file"
  eval "exec $2<\"\$file\""
  flock "$2"
}
# The cross compiler, in every key.
mingw="$($triple-g++-posix -dumpfullversion) $(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev)"

# --- Debian source packages, through a private apt configuration -------------------------------
# The machine's own apt configuration stays as it is: a sources list of our own, with deb-src
# entries for the same archive, and lists and caches of our own.
apt_dir=$cache/apt
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
# Our own folders, not writable by apt's download user: root downloads itself.
[ "$(id -u)" -ne 0 ] || apt_opts+=(-o APT::Sandbox::User=root)
apt_ready=false
fetch_source() {  # PACKAGE VERSION FOLDER: unpacks the source package into FOLDER
  local package=$1 version=$2 folder=$3
  [ -d "$folder" ] && return
  if ! $apt_ready; then
    rm -rf "$apt_dir"
    mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    local list
    for list in /etc/apt/sources.list.d/*.sources; do
      sed 's/^Types:.*/Types: deb-src/' "$list" >"$apt_dir/parts/$(basename "$list")"
    done
    if [ -f /etc/apt/sources.list ]; then
      sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt_dir/parts/sources.list"
      apt_opts[1]=Dir::Etc::SourceList=$apt_dir/parts/sources.list
    fi
    apt-get "${apt_opts[@]}" update -qq
    apt_ready=true
  fi
  local download=$cache/download-$package
  rm -rf "$download" && mkdir -p "$download"
  (cd "$download" && apt-get "${apt_opts[@]}" source --download-only -qq "$package=$version")
  (cd "$download" && dpkg-source --no-check -x ./*.dsc unpacked >/dev/null)
  mkdir -p "$(dirname "$folder")"
  mv "$download/unpacked" "$folder"
  rm -rf "$download"
}

# --- A cached install: unpacked at its fixed path, kept as .tar.zst under its key --------------
# PREFIX KEY: true when PREFIX holds the build of KEY, unpacking the cached archive if there is one.
cached_install() {
  local prefix=$1 key=$2
  [ "$(cat "$prefix/.korvanne-key" 2>/dev/null)" = "$key" ] && return 0
  local archive=$cache/$(basename "$prefix")-$key.tar.zst
  [ -f "$archive" ] || return 1
  rm -rf "$prefix" && mkdir -p "$prefix"
  tar -C "$prefix" -I zstd -xf "$archive"
  [ "$(cat "$prefix/.korvanne-key")" = "$key" ]
}
store_install() {  # PREFIX KEY
  local prefix=$1 key=$2 name
  name=$(basename "$prefix")
  echo "$key" >"$prefix/.korvanne-key"
  rm -f "$cache/$name"-*.tar.zst
  tar -C "$prefix" -I 'zstd -T0 -3' -cf "$cache/$name-$key.tar.zst.partial" .
  mv "$cache/$name-$key.tar.zst.partial" "$cache/$name-$key.tar.zst"
}

# --- SQLite for Windows -------------------------------------------------------------------------
# The season file's SQLite: the same version as Debian's libsqlite3-dev, from Debian's sqlite3
# source with Debian's patches, as one static library. The source's own build makes the
# amalgamation (sqlite3.c, which needs tclsh) with the host's compiler; the cross compiler then
# builds it alone. Loading extensions is left out: the game loads none.
sqlite_prefix=$cache/sqlite3-windows
sqlite_cflags=(-O2 -fno-strict-aliasing -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION
  -DSQLITE_SECURE_DELETE -DSQLITE_LIKE_DOESNT_MATCH_BLOBS)
# Sets sqlite_cmake to the arguments that point CMake's FindSQLite3 at it, building it first
# (once; about half a minute) unless the cache has it.
windows_sqlite() {
  local version key
  version=$(dpkg-query -W -f='${source:Version}' libsqlite3-dev)
  key=$(printf '%s\n' "sqlite3 $version" "$mingw" "${sqlite_cflags[*]}" "$sqlite_prefix" \
    "amalgamation, $triple-gcc-posix -c, ar" | sha256sum | cut -c1-16)
  lock_cache sqlite3-windows 8
  if cached_install "$sqlite_prefix" "$key"; then
    say "SQLite for Windows from the cache ($key)"
  else
    say "building SQLite $version for Windows (once)"
    local source=$cache/src/sqlite3-$version build=$cache/build-sqlite3-windows
    fetch_source sqlite3 "$version" "$source"
    rm -rf "$build" "$sqlite_prefix" && mkdir -p "$build" "$sqlite_prefix"/{include,lib}
    (cd "$build" && "$source/configure" --disable-tcl >configure.log 2>&1 &&
      make sqlite3.c >make.log 2>&1) ||
      { tail -20 "$build"/*.log >&2; fail "SQLite's amalgamation could not be made"; }
    "$triple-gcc-posix" "${sqlite_cflags[@]}" -c "$build/sqlite3.c" -o "$build/sqlite3.o" ||
      fail "SQLite's build for Windows failed"
    "$triple-ar" rcs "$sqlite_prefix/lib/libsqlite3.a" "$build/sqlite3.o"
    cp "$build/sqlite3.h" "$build/sqlite3ext.h" "$sqlite_prefix/include/"
    cp "$source/LICENSE.md" "$sqlite_prefix/"
    store_install "$sqlite_prefix" "$key"
    rm -rf "$build"
  fi
  exec 8>&-
  sqlite_cmake=("-DSQLite3_INCLUDE_DIR=$sqlite_prefix/include"
                "-DSQLite3_LIBRARY=$sqlite_prefix/lib/libsqlite3.a")
}
