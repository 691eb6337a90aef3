# numeric field, separators and grid tests
