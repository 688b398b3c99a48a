"""Driving the programs over the accessibility bus as a testing tool does."""
