"""World, the farm hub: its layout table, the landscape, the entry pictures and the scene."""
