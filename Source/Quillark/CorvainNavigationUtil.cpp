/*
 * Tests a path node's area flags against a mask of flags.
 */
#include "CorvainNavigationUtil.h"

bool UCorvainNavigationUtil::PathNodeHasFlags(const FCorvainPathNode& Node, ECorvainNavAreaFlags Flags)
{
	// One shared bit is enough: flags 6 against mask 5 leave 4, so the answer is true although bit
	// 1 is missing from the node.
	return (Node.AreaFlags & static_cast<int32>(Flags)) != 0;
}
