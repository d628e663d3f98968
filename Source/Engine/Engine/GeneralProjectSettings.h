#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "GeneralProjectSettings.generated.h"

// The project's name and version, read from the game configuration when the class default
// is made.
UCLASS(Config = Game, DefaultConfig)
class ENGINE_API UGeneralProjectSettings : public UObject
{
	GENERATED_BODY()

public:
	UGeneralProjectSettings();

	UPROPERTY(Config, EditAnywhere, Category = "About")
	FString CompanyName;

	UPROPERTY(Config, EditAnywhere, Category = "About")
	FString ProjectName;

	UPROPERTY(Config, EditAnywhere, Category = "About")
	FString ProjectVersion;
};
