/*
 * Finds an object's grid through its outer, null when that is no grid.
 */
#include "SpatialGridObject.h"

#include "SpatialGrid.h"

USpatialGrid* USpatialGridObject::GetGrid() const
{
	return Cast<USpatialGrid>(GetOuter());
}
