#include "SteamStandInApi.h"

#include "SteamStandInClient.h"

#include <cstring>

namespace
{
	FString Text(const char* Utf8)
	{
		return Utf8 != nullptr ? FString(UTF8_TO_TCHAR(Utf8)) : FString();
	}

	class FSteamFriendsStandIn final : public ISteamFriends
	{
	public:
		virtual bool SetRichPresence(const char* Key, const char* Value) override
		{
			FSteamStandInClient* Client = FSteamStandInClient::GetActive();
			return Client != nullptr && Key != nullptr && Client->SetRichPresence(Text(Key), Text(Value));
		}
		virtual void ClearRichPresence() override
		{
			if (FSteamStandInClient* Client = FSteamStandInClient::GetActive())
			{
				Client->ClearRichPresence();
			}
		}
	};

	class FSteamUserStatsStandIn final : public ISteamUserStats
	{
	public:
		virtual bool GetAchievement(const char* Name, bool* bAchieved) override
		{
			FSteamStandInClient* Client = Record(TEXT("GetAchievement"), Name);
			bool bValue = false;
			const bool bOk = Client != nullptr && Client->GetStats().GetAchievement(Text(Name), bValue);
			if (bAchieved != nullptr)
			{
				*bAchieved = bValue;
			}
			return bOk;
		}
		virtual bool SetAchievement(const char* Name) override
		{
			FSteamStandInClient* Client = Record(TEXT("SetAchievement"), Name);
			return Client != nullptr && Client->GetStats().SetAchievement(Text(Name), true);
		}
		virtual bool GetStat(const char* Name, int32* Data) override
		{
			FSteamStandInClient* Client = Record(TEXT("GetStat"), Name);
			int32 Value = 0;
			const bool bOk = Client != nullptr && Client->GetStats().GetStat(Text(Name), Value);
			if (Data != nullptr)
			{
				*Data = Value;
			}
			return bOk;
		}
		virtual bool SetStat(const char* Name, int32 Data) override
		{
			FSteamStandInClient* Client = Record(TEXT("SetStat"), Name, FString::Printf(TEXT(" %d"), Data));
			return Client != nullptr && Client->GetStats().SetStat(Text(Name), Data);
		}
		virtual bool StoreStats() override
		{
			FSteamStandInClient* Client = Record(TEXT("StoreStats"), nullptr);
			return Client != nullptr && Client->GetStats().Store();
		}
		virtual bool IndicateAchievementProgress(const char* Name, uint32 CurrentProgress, uint32 MaxProgress) override
		{
			return Record(TEXT("IndicateAchievementProgress"), Name, FString::Printf(TEXT(" %u/%u"), CurrentProgress, MaxProgress)) != nullptr;
		}

	private:
		static FSteamStandInClient* Record(const TCHAR* Call, const char* Name, const FString& Rest = FString())
		{
			FSteamStandInClient* Client = FSteamStandInClient::GetActive();
			if (Client != nullptr)
			{
				Client->GetCalls().Add(FString::Printf(TEXT("%s %s%s"), Call, *Text(Name), *Rest));
			}
			return Client;
		}
	};

	FSteamFriendsStandIn GFriends;
	FSteamUserStatsStandIn GUserStats;
}

HSteamUser SteamAPI_GetHSteamUser()
{
	const FSteamStandInClient* Client = FSteamStandInClient::GetActive();
	return Client != nullptr && Client->IsLoggedIn() ? 1 : 0;
}

void* SteamInternal_FindOrCreateUserInterface(HSteamUser User, const char* Version)
{
	if (User == 0 || User != SteamAPI_GetHSteamUser() || Version == nullptr)
	{
		return nullptr;
	}
	if (std::strcmp(Version, STEAMFRIENDS_INTERFACE_VERSION) == 0)
	{
		return static_cast<ISteamFriends*>(&GFriends);
	}
	if (std::strcmp(Version, STEAMUSERSTATS_INTERFACE_VERSION) == 0)
	{
		return static_cast<ISteamUserStats*>(&GUserStats);
	}
	return nullptr;
}
