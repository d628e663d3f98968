#pragma once

#include "CoreMinimal.h"

/*
 * The Steamworks calls the game makes, answered by the stand-in's client (the one the
 * registered "Steam" subsystem runs). Each call is recorded on the client; without a client
 * the user handle is 0, no interface is found and every call answers false.
 */
using HSteamUser = int32;

#define STEAMFRIENDS_INTERFACE_VERSION "SteamFriends017"
#define STEAMUSERSTATS_INTERFACE_VERSION "STEAMUSERSTATS_INTERFACE_VERSION011"

class ONLINESUBSYSTEMSTEAM_API ISteamFriends
{
public:
	virtual ~ISteamFriends() = default;
	// Published with the user's presence; an empty value removes the key.
	virtual bool SetRichPresence(const char* Key, const char* Value) = 0;
	virtual void ClearRichPresence() = 0;
};

class ONLINESUBSYSTEMSTEAM_API ISteamUserStats
{
public:
	virtual ~ISteamUserStats() = default;
	virtual bool GetAchievement(const char* Name, bool* bAchieved) = 0;
	virtual bool SetAchievement(const char* Name) = 0;
	virtual bool GetStat(const char* Name, int32* Data) = 0;
	virtual bool SetStat(const char* Name, int32 Data) = 0;
	// Writes the statistics file.
	virtual bool StoreStats() = 0;
	// Recorded only: the platform's overlay would show it.
	virtual bool IndicateAchievementProgress(const char* Name, uint32 CurrentProgress, uint32 MaxProgress) = 0;
};

// 1 while a client is logged in, else 0.
ONLINESUBSYSTEMSTEAM_API HSteamUser SteamAPI_GetHSteamUser();
// The interface of that version for the user: ISteamFriends or ISteamUserStats; null otherwise.
ONLINESUBSYSTEMSTEAM_API void* SteamInternal_FindOrCreateUserInterface(HSteamUser User, const char* Version);
