#pragma once

#include "CoreMinimal.h"

// The big-endian 32-bit count and size fields of the game's stored formats (the compressed
// buffer, the generated-map transfer, map blobs, object graphs), written and read byte by byte so
// the host's order never matters.
inline void WriteBigEndian32(uint8* Out, uint32 Value)
{
	Out[0] = (uint8)(Value >> 24);
	Out[1] = (uint8)(Value >> 16);
	Out[2] = (uint8)(Value >> 8);
	Out[3] = (uint8)Value;
}

inline uint32 ReadBigEndian32(const uint8* In)
{
	return ((uint32)In[0] << 24) | ((uint32)In[1] << 16) | ((uint32)In[2] << 8) | (uint32)In[3];
}
