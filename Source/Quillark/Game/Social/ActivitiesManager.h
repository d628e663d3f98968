#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ActivitiesManager.generated.h"

// The platform's activities and achievements; one per game instance.
UCLASS(Blueprintable)
class QUILLARK_API UActivitiesManager : public UObject
{
	GENERATED_BODY()

public:
	virtual void Initialize();
	virtual void Update(float DeltaTime);

	bool IsInitialized() const { return bInitialized; }

	// Reports an unlocked trophy to the platform, through the context's game instance.
	static void AchievementUnlocked(const UObject* WorldContextObject, FName TrophyID);
	// The trophies reported, oldest first: the platform's activities are outside the game.
	const TArray<FName>& GetUnlockedAchievements() const { return UnlockedAchievements; }

private:
	bool bInitialized = false;
	TArray<FName> UnlockedAchievements;
};
