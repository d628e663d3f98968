#include "Engine/Level.h"

#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"

ULevel::ULevel() = default;

AWorldSettings* ULevel::GetWorldSettings(bool bChecked) const
{
	check(!bChecked || WorldSettings != nullptr);
	return WorldSettings;
}

bool ULevel::IsPersistentLevel() const
{
	return OwningWorld != nullptr && OwningWorld->PersistentLevel == this;
}
