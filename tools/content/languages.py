"""The game's eleven languages, in the order of the language chooser, in one table: the code the game
stores for each (Danish and Swedish go by "dk" and "se"), its English name as content writes it, and
its ISO 639-1 code (the privacy page's lang, espeak-ng's voice). game/languages/GlobalSettings.h holds
the same list for the code; CONTRIBUTING.md says what else a new language needs."""

TABLE = [
    ("en", "English", "en"),
    ("de", "German", "de"),
    ("fr", "French", "fr"),
    ("es", "Spanish", "es"),
    ("it", "Italian", "it"),
    ("pt", "Portuguese", "pt"),
    ("nl", "Dutch", "nl"),
    ("dk", "Danish", "da"),
    ("se", "Swedish", "sv"),
    ("pl", "Polish", "pl"),
    ("ru", "Russian", "ru"),
]

CODES = [code for code, _, _ in TABLE]
NAMES = [name for _, name, _ in TABLE]
ISO = {code: iso for code, _, iso in TABLE}


def require_all(what, keys, by_name=False):
    """Stops the build when a generator's per-language table lacks one of the languages, or holds
    something that is not one of them. Its keys are the codes, or the names with by_name."""
    want = NAMES if by_name else CODES
    missing = [k for k in want if k not in keys]
    extra = [k for k in keys if k not in want]
    if missing or extra:
        raise SystemExit(f"{what}: its languages differ from tools/content/languages.py "
                         f"(missing: {', '.join(missing) or 'none'}; not a language: {', '.join(extra) or 'none'})")
