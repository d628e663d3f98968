#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Level.generated.h"

class AActor;
class AWorldSettings;
class UWorld;

// The actors of a world, in spawn order. Every world has one persistent level.
UCLASS()
class ENGINE_API ULevel : public UObject
{
	GENERATED_BODY()

public:
	ULevel();

	UPROPERTY(Transient)
	TArray<AActor*> Actors;

	UPROPERTY(Transient)
	UWorld* OwningWorld = nullptr;

	virtual UWorld* GetWorld() const override { return OwningWorld; }

	AWorldSettings* GetWorldSettings(bool bChecked = true) const;
	void SetWorldSettings(AWorldSettings* NewWorldSettings) { WorldSettings = NewWorldSettings; }

	bool IsPersistentLevel() const;

private:
	UPROPERTY()
	AWorldSettings* WorldSettings = nullptr;
};
