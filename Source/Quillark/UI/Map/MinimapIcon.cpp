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

void AMinimapIcon::TakeDetachedIcon(const FGuid& Guid, EMinimapObjectType Type, bool bVisible, const FMinimapIconSettings& Settings)
{
	if (DetachedIconGuid.IsValid())
	{
		return;
	}
	DetachedIconGuid = Guid;
	DetachedObjectType = Type;
	DetachedIconSettings = Settings;
	bIconVisible = bVisible;
}

FGuid AMinimapIcon::GetShownGuid() const
{
	return IsValid(MinimapObject) ? MinimapObject->IconGuid : DetachedIconGuid;
}
