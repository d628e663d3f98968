/*
 * Gives tasks a cancel that only marks them and a fallback type name.
 */
#include "Game/Social/SocialTask.h"

void FSocialTask::Cancel()
{
	bCancelled = true;
}

FString FSocialTask::GetTypeName() const
{
	return TEXT("FSocialTask");
}
