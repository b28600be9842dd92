# The two commands a player or a developer needs: `make run` and `make test`.
# Both install whatever Debian packages are missing first. `make package` builds the Debian
# package build/release/blotix_<version>_<arch>.deb.

.PHONY: run test test-asan bench bench-strength fuzz package deps build build-release build-asan \
	package-files translations clean

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
# The fuzzers `make fuzz` runs, one after the other.
FUZZERS ?= fuzz_wire fuzz_program fuzz_session fuzz_record

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

# What the release package holds, and nothing else: the program with its sounds, the manual
# page and the changelog.
package-files: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target blotix blotix_docs

# The whole suite, headless: the plain build, then the same tests under the sanitizers, then
# the Debian package of the release build.
test: build build-asan package-files
	ctest --preset debug -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	ctest --preset package -j $(JOBS)

# The suite under AddressSanitizer and UndefinedBehaviorSanitizer alone.
test-asan: build-asan
	ctest --preset asan -j $(JOBS)

# Builds the program and its sounds alone (not the tests) and starts it.
run: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target blotix
	./build/release/src/ui/blotix

# Reads every text of the program into the translation files (translations/blotix_*.ts): new
# texts come in unfinished, texts the program no longer has go out. Translate the unfinished
# ones (with Qt Linguist, /usr/lib/qt6/bin/linguist, or in the file), then `make test`, which
# fails while one is left.
translations: deps
	cmake --preset debug
	cmake --build --preset debug --target update_translations

package: package-files
	cd build/release && cpack

# bench_hostile lets a peer trickle one byte a second for a minute: it takes over a minute.
bench: build-release
	cmake --build --preset release --target benchmarks
	@for b in bench_engine bench_search bench_window bench_records bench_thinking bench_net bench_chat bench_hostile; do echo "== $$b"; build/release/bench/$$b || exit 1; done

# How strong the computer's levels play: hundreds of games between them, on two threads
# (STRENGTH_GAMES per match, STRENGTH_THREADS at once). Takes long, so it has a target of its own.
STRENGTH_GAMES ?= 100
STRENGTH_THREADS ?= 2
STRENGTH_SHALLOWER ?= 0
bench-strength: build-release
	cmake --build --preset release --target bench_strength
	build/release/bench/bench_strength --games $(STRENGTH_GAMES) --threads $(STRENGTH_THREADS) \
		--shallower $(STRENGTH_SHALLOWER)

# The read path from the peer under libFuzzer, on copies of the fixed corpora (which every test
# run replays), FUZZ_SECONDS each: fuzz_wire (wire texts and a headless engine) and fuzz_program
# (a whole running copy) on tests/fuzz/corpus, fuzz_session (a whole copy and a raw peer over
# loopback TCP, following a script) on tests/fuzz/session-corpus, fuzz_record (the reader of game
# records, replaying on a headless engine) on tests/fuzz/record-corpus. Findings land in
# build/fuzz/.
# Each copy of the program leaves font-library memory behind that a per-input leak check would
# take for a leak: the fuzzers of whole copies check leaks at their end only. FUZZERS=fuzz_session
# runs that one alone.
fuzz: deps
	@bash scripts/install-deps.sh fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz --target fuzzers -j $(JOBS)
	@for f in $(FUZZERS); do \
		corpus=tests/fuzz/corpus; dict=tests/fuzz/readpath.dict; leaks=0; \
		case $$f in \
			fuzz_wire) leaks=1;; \
			fuzz_session) corpus=tests/fuzz/session-corpus;; \
			fuzz_record) corpus=tests/fuzz/record-corpus; dict=tests/fuzz/record.dict; leaks=1;; \
		esac; \
		echo "== $$f"; rm -rf build/fuzz/corpus-$$f && cp -r $$corpus build/fuzz/corpus-$$f && \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/fuzz/lsan.supp build/fuzz/tests/fuzz/$$f \
			-max_total_time=$(FUZZ_SECONDS) -max_len=4096 -detect_leaks=$$leaks -print_final_stats=1 \
			-dict=$$dict -artifact_prefix=build/fuzz/$$f- \
			build/fuzz/corpus-$$f || exit 1; \
	done

clean:
	rm -rf build
