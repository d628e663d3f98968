#include "UI/Map/MinimapIcon.h"

#include "UI/Map/MinimapObject.h"

AMinimapIcon::AMinimapIcon()
{
	PrimaryActorTick.bCanEverTick = false;
}

void AMinimapIcon::Refresh()
{
	if (IsValid(MinimapObject))
	{
		bIconVisible = MinimapObject->GetObjectType() != EMinimapObjectType::None;
	}
}

void AMinimapIcon::DetachFromMinimapObject()
{
	if (!IsValid(MinimapObject) || !MinimapObject->IconGuid.IsValid())
	{
		return;
	}
	DetachedIconGuid = MinimapObject->IconGuid;
	DetachedLifetime = 0.f;
	MinimapObject = nullptr;
}

void AMinimapIcon::ClaimByMinimapObject(UMinimapObject* Object)
{
	if (!IsValid(Object) || !Object->IconGuid.IsValid() || Object->IconGuid != DetachedIconGuid)
	{
		return;
	}
	MinimapObject = Object;
	DetachedIconGuid.Invalidate();
	DetachedLifetime = 0.f;
}
