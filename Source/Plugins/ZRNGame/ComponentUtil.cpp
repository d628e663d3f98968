#include "ComponentUtil.h"

#include "GameFramework/Actor.h"

void FComponentUtil::GetChildActors(const AActor* Actor, TArray<AActor*>& Out, bool bRecursive)
{
	Out.Reset();
	if (Actor != nullptr)
	{
		Actor->GetAttachedActors(Out, true, bRecursive);
	}
}
