// What was recorded while Steam's achievement service was out of reach, brought up to date at
// each connection: the counters of the progress achievements, then every recorded unlock.
#include "Game/Social/SocialManager_PC.h"

#include "Containers/StringConv.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Game/Social/ActivitiesManager.h"
#include "Game/Social/SocialConfig.h"
#include "Interfaces/OnlineIdentityInterface.h"
#include "OnlineSubsystem.h"
#include "SteamStandInApi.h"

namespace SocialPCAchievementsPrivate
{
	struct FProgressAchievement
	{
		const TCHAR* Achievement;
		const TCHAR* Counter;
		int32 Threshold;
	};

	// The achievements whose progress is a thing counter of the save game.
	const FProgressAchievement ProgressAchievements[] = {
		{TEXT("FindLogs"), TEXT("BP_Audiolog"), 10},
		{TEXT("KillWithSuperWeapons"), TEXT("KillWithSuperWeapons"), 100},
	};

	ISteamUserStats* GetUserStats()
	{
		return static_cast<ISteamUserStats*>(SteamInternal_FindOrCreateUserInterface(SteamAPI_GetHSteamUser(), STEAMUSERSTATS_INTERFACE_VERSION));
	}

	void UpdateProgress(ISteamUserStats& Stats, const FProgressAchievement& Row, int32 Count)
	{
		const FTCHARToUTF8 Achievement(Row.Achievement);
		bool bAchieved = false;
		Stats.GetAchievement(Achievement.Get(), &bAchieved);
		if (bAchieved)
		{
			return;
		}
		// Named first: the conversion may keep a pointer into the text it was given.
		const FString StatName = UActivitiesManager::GetStatForTrophy(FName(Row.Achievement)).ToString();
		const FTCHARToUTF8 Stat(*StatName);
		int32 Current = 0;
		Stats.GetStat(Stat.Get(), &Current);
		if (Count > Current)
		{
			Stats.SetStat(Stat.Get(), Count);
			Stats.StoreStats();
			if (Count <= Row.Threshold)
			{
				Stats.IndicateAchievementProgress(Achievement.Get(), static_cast<uint32>(Count), static_cast<uint32>(Row.Threshold));
			}
		}
		else if (Count >= Row.Threshold)
		{
			// At or past the threshold: a counter that passed it between two connections would
			// otherwise never set the achievement.
			Stats.SetAchievement(Achievement.Get());
		}
	}
}

void USocialManager_PC::PrepareToUpdateAchievements()
{
	IOnlineSubsystem* Subsystem = IOnlineSubsystem::Get(USocialConfig::OnlineSubSystemName);
	const IOnlineIdentityPtr Identity = Subsystem != nullptr ? Subsystem->GetIdentityInterface() : nullptr;
	if (!Identity.IsValid())
	{
		return;
	}
	const FUniqueNetIdPtr UserId = Identity->GetUniquePlayerId(GetLocalPlayerIndex());
	UpdateOfflineAchievements(UserId.IsValid() ? *UserId : FUniqueNetId(), true);
}

void USocialManager_PC::UpdateOfflineAchievements(const FUniqueNetId& UserId, bool bUnused)
{
	using namespace SocialPCAchievementsPrivate;
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(GetOuter());
	ISteamUserStats* Stats = GetUserStats();
	if (SaveGame == nullptr || Stats == nullptr)
	{
		return;
	}
	for (const FProgressAchievement& Row : ProgressAchievements)
	{
		UpdateProgress(*Stats, Row, UCorvainGameplayStatics::GetThingStatsCountByName(GetOuter(), FName(Row.Counter)));
	}
	for (const TPair<FName, bool>& Entry : SaveGame->AchievementsCompletion)
	{
		// The map is the user's file: a name Steam could not hold is not sent.
		if (!Entry.Value || !UActivitiesManager::IsStorableName(Entry.Key))
		{
			continue;
		}
		const FString NameText = Entry.Key.ToString();
		const FTCHARToUTF8 Name(*NameText);
		bool bAchieved = false;
		Stats->GetAchievement(Name.Get(), &bAchieved);
		if (!bAchieved)
		{
			Stats->SetAchievement(Name.Get());
		}
	}
}
