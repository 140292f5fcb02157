// Compiled only for its precompiled header, which the targets of a group of the build reuse.
