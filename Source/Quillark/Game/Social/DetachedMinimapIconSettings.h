#pragma once

#include "CoreMinimal.h"
#include "Math/Transform.h"
#include "Misc/Guid.h"
#include "UI/Map/MinimapIconSettings.h"
#include "UI/Map/MinimapObject.h"
#include "DetachedMinimapIconSettings.generated.h"

// A minimap icon the host detached from its object, as a remote player's machine rebuilds it.
USTRUCT(BlueprintType)
struct QUILLARK_API FDetachedMinimapIconSettings
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadWrite, Category = "Minimap")
	FMinimapIconSettings IconSettings;

	UPROPERTY(BlueprintReadWrite, Category = "Minimap")
	FGuid DetachedIconGuid;

	UPROPERTY(BlueprintReadWrite, Category = "Minimap")
	FTransform Transform;

	UPROPERTY(BlueprintReadWrite, Category = "Minimap")
	EMinimapObjectType ObjectType = EMinimapObjectType::NONE;

	UPROPERTY(BlueprintReadWrite, Category = "Minimap")
	bool bVisible = false;

	// Entries without it are ignored everywhere.
	UPROPERTY(BlueprintReadWrite, Category = "Minimap")
	bool bValid = false;
};
