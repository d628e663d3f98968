#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "DeveloperSettings.generated.h"

// Base of the settings pages the editor shows under project settings; the values live in the
// class defaults, read from the configuration the class names.
UCLASS(Abstract, Config = Game)
class ENGINE_API UDeveloperSettings : public UObject
{
	GENERATED_BODY()

public:
	// The settings page's container and category.
	virtual FName GetContainerName() const { return FName(TEXT("Project")); }
	virtual FName GetCategoryName() const { return FName(TEXT("Game")); }
};
