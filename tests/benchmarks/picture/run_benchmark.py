#!/usr/bin/env python3
"""Times the picture decoders on hostile files and on two normal pictures, natively and under
Wine, and compares them with ImageMagick. Run by scripts/benchmark-pictures.sh, which builds the
two benchmark programs first. Usage:
    run_benchmark.py NATIVE_PROGRAM WINDOWS_PROGRAM WORK_FOLDER [RUNS]

Every figure is a ratio to a reference measured in the same run: each hostile file's time over the
time of a 1080p JPEG decoded by the same program, and our decode under Wine over ImageMagick's of
the same file. Milliseconds are given for information. Nothing here fails on a time.
"""

import os
import statistics
import subprocess
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[2]
REFERENCE = "photo-1080p.jpg"
ANIMATION = "animation-100x400x400.gif"
IMAGEMAGICK_RUNS = 5


def make_pictures(folder):
    """The hostile files, then the two normal pictures, made by ImageMagick from a fixed seed."""
    subprocess.run([sys.executable, HERE / "make_hostile_pictures.py", folder], check=True,
                   stdout=subprocess.DEVNULL)
    photo = folder / REFERENCE
    if not photo.exists():
        subprocess.run(["convert", "-seed", "1", "-size", "1920x1080", "plasma:fractal",
                        "-quality", "90", photo], check=True)
    animation = folder / ANIMATION
    if not animation.exists():
        # 100 full frames: a 256-colour picture rolled a little further each frame.
        base = folder / "animation-base.png"
        subprocess.run(["convert", "-seed", "2", "-size", "400x400", "plasma:fractal",
                        "+dither", "-colors", "256", base], check=True)
        frames = []
        for i in range(100):
            frames += ["(", base, "-roll", f"+{i * 4}+{i * 2}", ")"]
        subprocess.run(["convert", "-delay", "5", *frames, "+dither", "-colors", "256",
                        animation], check=True)
        base.unlink()
    # ImageMagick's start-up, measured on the smallest picture of each format.
    for name, colour in (("one-pixel.jpg", "red"), ("one-pixel.gif", "red")):
        if not (folder / name).exists():
            subprocess.run(["convert", "-size", "1x1", f"xc:{colour}", folder / name], check=True)


def parse(output):
    """name -> (result, fastest ms, median ms) from the benchmark program's lines."""
    figures = {}
    for line in output.splitlines():
        parts = line.strip().split("\t")
        if len(parts) == 5:
            figures[parts[0]] = (parts[1], float(parts[2]), float(parts[3]))
    return figures


def wine_environment(work):
    """The environment of scripts/wine-env.sh, with a prefix and HOME of the benchmark's own."""
    script = (f'. "{ROOT}/scripts/wine-env.sh" && '
              f'crumvex_wine_env "{work}/wine-prefix" "{work}/home" && env -0')
    output = subprocess.run(["bash", "-c", script], check=True, capture_output=True).stdout
    return dict(item.split("=", 1) for item in output.decode().split("\0") if "=" in item)


def run_program(command, folder, env=None):
    output = subprocess.run(command, cwd=folder, env=env, check=True, capture_output=True,
                            text=True).stdout
    return parse(output)


def command_milliseconds(command, folder):
    """The median wall time of a command over a few runs."""
    times = []
    for _ in range(IMAGEMAGICK_RUNS):
        start = time.perf_counter()
        subprocess.run(command, cwd=folder, check=True, stdout=subprocess.DEVNULL)
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


def spread(values):
    """min / median / max"""
    return f"{min(values):.2f} / {statistics.median(values):.2f} / {max(values):.2f}"


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    native, windows, work = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
    runs = int(sys.argv[4]) if len(sys.argv) == 5 else 3
    folder = work / "files"
    folder.mkdir(parents=True, exist_ok=True)
    make_pictures(folder)
    hostile = sorted(p.name for p in folder.iterdir() if p.name.startswith(("gif-", "jpeg-")))
    names = [REFERENCE, ANIMATION, *hostile]
    env = wine_environment(work)

    rows = {name: {"native": [], "wine": [], "native ms": [], "wine ms": []} for name in names}
    results = {}
    magick = {name: [] for name in (REFERENCE, ANIMATION)}
    for run in range(runs):
        print(f"run {run + 1} of {runs}", file=sys.stderr)
        figures = {"native": run_program([native, *names], folder),
                   "wine": run_program(["wine64", windows, *names], folder, env)}
        for kind, measured in figures.items():
            reference = measured[REFERENCE][2]
            for name in names:
                result, _, median = measured[name]
                results[name] = result
                rows[name][kind].append(median / reference)
                rows[name][f"{kind} ms"].append(median)
        startup = {".jpg": command_milliseconds(["convert", "one-pixel.jpg", "null:"], folder),
                   ".gif": command_milliseconds(["convert", "one-pixel.gif", "null:"], folder)}
        for name in magick:
            whole = command_milliseconds(["convert", name, "null:"], folder)
            decode = whole - startup[Path(name).suffix]
            magick[name].append((figures["wine"][name][2], whole, decode))

    lines = [f"Picture decoding, {runs} runs; each figure min / median / max over the runs.", "",
             "Time of each file over the time of the 1080p JPEG, same program, same run:", "",
             "| file | result | native | native ms | Wine | Wine ms |",
             "| --- | --- | ---: | ---: | ---: | ---: |"]
    for name in names:
        row = rows[name]
        lines.append(f"| {name} | {results[name]} | {spread(row['native'])} | "
                     f"{spread(row['native ms'])} | {spread(row['wine'])} | "
                     f"{spread(row['wine ms'])} |")
    lines += ["", "Our decode under Wine over ImageMagick's `convert FILE null:` (its start-up on a "
              "1x1 picture of the same format taken off), same run:", "",
              "| file | ours under Wine ms | ImageMagick command ms | ImageMagick decode ms | "
              "ratio to its decode | ratio to its command |",
              "| --- | ---: | ---: | ---: | ---: | ---: |"]
    for name, samples in magick.items():
        ours = [s[0] for s in samples]
        whole = [s[1] for s in samples]
        decode = [s[2] for s in samples]
        lines.append(f"| {name} | {spread(ours)} | {spread(whole)} | {spread(decode)} | "
                     f"{spread([o / d for o, d, in zip(ours, decode)])} | "
                     f"{spread([o / w for o, w in zip(ours, whole)])} |")
    report = "\n".join(lines) + "\n"
    (work / "results.md").write_text(report)
    # The rows of scripts/benchmark.sh's table: our decode over ImageMagick's, one pair a run.
    table = []
    for name, measure in ((REFERENCE, "JPEG decode, 1920x1080, vs ImageMagick"),
                          (ANIMATION, "GIF decode, 100 frames of 400x400, vs ImageMagick")):
        ratios = sorted(o / d for o, _, d in magick[name])
        table.append(f"row|{measure}|<= 0.5x|{ratios[0]:.3g}|{statistics.median(ratios):.3g}|"
                     f"{ratios[-1]:.3g}|{runs}|x")
    (work / "rows.txt").write_text("\n".join(table) + "\n")
    print(report)


if __name__ == "__main__":
    main()
