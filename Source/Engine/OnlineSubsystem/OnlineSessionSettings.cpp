/*
 * Fills in the defaults of session and search settings and decides whether a session's keyed
 * settings satisfy a search.
 */
#include "OnlineSessionSettings.h"

#include "Net/NetworkVersion.h"

FOnlineSessionSettings::FOnlineSessionSettings()
	: BuildUniqueId(static_cast<int32>(FNetworkVersion::GetLocalNetworkVersion()))
{
}

// A missing key answers DontAdvertise, just as a key stored with that type does.
EOnlineDataAdvertisementType::Type FOnlineSessionSettings::GetAdvertisementType(FName Key) const
{
	const FOnlineSessionSetting* Setting = Settings.Find(Key);
	return Setting ? Setting->AdvertisementType : EOnlineDataAdvertisementType::DontAdvertise;
}

// All parameters must hold, so the first failure ends the loop, and a search without parameters
// matches any settings.
bool FOnlineSearchSettings::Matches(const FSessionSettings& Settings) const
{
	for (const auto& Pair : SearchParams)
	{
		const FOnlineSessionSetting* Setting = Settings.Find(Pair.Key);
		if (!Setting || !Setting->Data.Compare(Pair.Value.Data, Pair.Value.ComparisonOp))
		{
			return false;
		}
	}
	return true;
}

FString FOnlineSession::GetSessionIdStr() const
{
	return SessionInfo.IsValid() && SessionInfo->IsValid() ? SessionInfo->GetSessionId().ToString() : FString(TEXT("InvalidSession"));
}

// Until a caller changes them, Matches on these query settings needs a session to hold all four
// keys.
FOnlineSessionSearch::FOnlineSessionSearch()
{
	QuerySettings.Set(SETTING_MAPNAME, FString(), EOnlineComparisonOp::Equals);
	QuerySettings.Set(SEARCH_DEDICATED_ONLY, false, EOnlineComparisonOp::Equals);
	QuerySettings.Set(SEARCH_EMPTY_SERVERS_ONLY, false, EOnlineComparisonOp::Equals);
	QuerySettings.Set(SEARCH_SECURE_SERVERS_ONLY, false, EOnlineComparisonOp::Equals);
}
