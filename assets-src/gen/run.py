"""Runs one generator job: `run.py KIND JOB ROOT` writes the job's outputs
below the resource root ROOT. `run.py --plan ROOT FILE` writes the CMake list
of every job with its outputs, which the build turns into custom commands."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import content  # noqa: E402
import pictures  # noqa: E402
import sounds  # noqa: E402
import videos  # noqa: E402
from common import write_if_changed  # noqa: E402

KINDS = {
    "pictures": (lambda: list(pictures.FAMILIES), pictures.outputs, pictures.make),
    "sounds": (lambda: list(sounds.FAMILIES), sounds.outputs, sounds.make),
    "videos": (lambda: list(videos.JOBS), videos.outputs, videos.make),
    "content": (lambda: list(content.JOBS), content.outputs, content.make),
}


def plan(root, target):
    lines = ["# Written by assets-src/gen/run.py --plan: one generator job per entry."]
    for kind, (jobs, outputs, _make) in KINDS.items():
        for job in jobs():
            outs = outputs(job)
            lines.append('list(APPEND DINO_ASSET_JOBS "%s:%s")' % (kind, job))
            lines.append("set(DINO_ASSET_JOB_%s_%s_OUTPUTS" % (kind, job))
            lines += ['    "%s"' % os.path.join(root, out) for out in outs]
            lines.append(")")
            deps = getattr(sys.modules[_module(kind)], "job_inputs", lambda job: [])(job)
            lines.append("set(DINO_ASSET_JOB_%s_%s_INPUTS" % (kind, job))
            lines += ['    "%s"' % os.path.join(root, dep) for dep in deps]
            lines.append(")")
    write_if_changed(target, "\n".join(lines) + "\n")


def _module(kind):
    return {"pictures": "pictures", "sounds": "sounds", "videos": "videos", "content": "content"}[kind]


def main(argv):
    if argv[1] == "--plan":
        plan(argv[2], argv[3])
        return 0
    kind, job, root = argv[1], argv[2], argv[3]
    KINDS[kind][2](job, root)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
