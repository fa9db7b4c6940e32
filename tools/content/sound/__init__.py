"""The sounds: voices, effects and music, made by synthesis and the command-line tools, and the
loudness report. A sound module gives jobs(), one per file or language, which build.py runs in
parallel."""
