/*
 * Allocates the thread-safe shared record that a painter's passes count on.
 */
#include "MinimapGpuResources.h"

TSharedRef<FMinimapGpuResources, ESPMode::ThreadSafe> FMinimapGpuResources::Create()
{
	return MakeShared<FMinimapGpuResources, ESPMode::ThreadSafe>();
}
