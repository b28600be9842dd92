# The two commands a player or a developer needs: `make run` and `make test`.
# Both install whatever Debian packages are missing first.

.PHONY: run test test-asan bench deps build build-release build-asan clean

JOBS ?= $(shell nproc)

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

# The whole suite, headless: the plain build, then the same tests under the sanitizers.
test: build build-asan
	ctest --preset debug -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The suite under AddressSanitizer and UndefinedBehaviorSanitizer alone.
test-asan: build-asan
	ctest --preset asan -j $(JOBS)

run: build-release
	./build/release/src/ui/blotix

bench: build-release
	cmake --build --preset release --target benchmarks
	@for b in bench_engine bench_window bench_chat; do echo "== $$b"; build/release/bench/$$b || exit 1; done

clean:
	rm -rf build
