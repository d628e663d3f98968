/*
 * Describes how achievement progress reaches a platform: a caller fills a write object with named
 * values, hands it over by shared reference, and may bind a delegate that reports the player and
 * the success.
 */
#pragma once

#include "CoreMinimal.h"
#include "OnlineKeyValuePair.h"
#include "OnlineSubsystemTypes.h"

// Progress to write for achievements: a value per achievement id (100.0 unlocks it).
class FOnlineAchievementsWrite
{
public:
	// Setting a name again replaces its value, so a write holds at most one value per achievement.
	void SetFloatStat(FName StatName, float Value) { Properties.Add(StatName, FVariantData(Value)); }
	const TMap<FName, FVariantData>& GetProperties() const { return Properties; }

	EOnlineAsyncTaskState::Type WriteState = EOnlineAsyncTaskState::NotStarted;

private:
	TMap<FName, FVariantData> Properties;
};

using FOnlineAchievementsWriteRef = TSharedRef<FOnlineAchievementsWrite>;

DECLARE_DELEGATE_TwoParams(FOnAchievementsWrittenDelegate, const FUniqueNetId& /*PlayerId*/, bool /*bWasSuccessful*/);

class ONLINESUBSYSTEM_API IOnlineAchievements
{
public:
	virtual ~IOnlineAchievements() = default;

	virtual void WriteAchievements(const FUniqueNetId& PlayerId, FOnlineAchievementsWriteRef& WriteObject, const FOnAchievementsWrittenDelegate& Delegate = FOnAchievementsWrittenDelegate()) = 0;
};

using IOnlineAchievementsPtr = TSharedPtr<IOnlineAchievements, ESPMode::ThreadSafe>;
