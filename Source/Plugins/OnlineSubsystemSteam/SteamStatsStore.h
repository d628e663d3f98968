#pragma once

#include "CoreMinimal.h"

/*
 * The user's achievements and 32-bit statistics as the stand-in's servers keep them: a JSON
 * file ({"achievements": {name: true|false}, "stats": {name: value}}) written by StoreStats
 * through a temporary file and a rename. A file that cannot be read as that is moved aside as
 * "<file>.corrupt" and the store starts empty. Names are at most MaxNameBytes of printable ASCII;
 * at most MaxEntries of each kind.
 */
class ONLINESUBSYSTEMSTEAM_API FSteamStatsStore
{
public:
	static constexpr int32 MaxNameBytes = 128;
	static constexpr int32 MaxEntries = 1024;

	void Load(const FString& InFilename);
	// Writes the changes since the last store; true when nothing needed writing.
	bool Store();

	bool GetAchievement(const FString& Name, bool& bOutAchieved) const;
	bool SetAchievement(const FString& Name, bool bAchieved);
	bool GetStat(const FString& Name, int32& OutValue) const;
	bool SetStat(const FString& Name, int32 Value);

	const TMap<FString, bool>& GetAchievements() const { return Achievements; }
	const TMap<FString, int32>& GetStats() const { return Stats; }
	bool IsDirty() const { return bDirty; }

private:
	static bool IsValidName(const FString& Name);

	FString Filename;
	TMap<FString, bool> Achievements;
	TMap<FString, int32> Stats;
	bool bDirty = false;
};
