"""The grown-ups' corner of the farm: its words in every language and its pictures."""
