"""The pictures and controllers several scenes share: the buttons, fade, hint hand, balloons and clouds,
and the cast: the chick, the eggs and the hen."""
