#include "SteamStatsStore.h"

#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "OnlineSubsystemLog.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"
#include "SteamPeerPacket.h"

namespace
{
	// Reads the file into the maps; false when any part of it is not the store's form.
	bool ReadStore(const FString& Text, TMap<FString, bool>& OutAchievements, TMap<FString, int32>& OutStats, bool (*IsValidName)(const FString&))
	{
		TSharedPtr<FJsonObject> Root;
		if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Root) || !Root.IsValid())
		{
			return false;
		}
		const TSharedPtr<FJsonObject>* AchievementsObject = nullptr;
		const TSharedPtr<FJsonObject>* StatsObject = nullptr;
		if (!Root->TryGetObjectField(TEXT("achievements"), AchievementsObject) || !Root->TryGetObjectField(TEXT("stats"), StatsObject)
			|| (*AchievementsObject)->Values.Num() > FSteamStatsStore::MaxEntries || (*StatsObject)->Values.Num() > FSteamStatsStore::MaxEntries)
		{
			return false;
		}
		for (const auto& Pair : (*AchievementsObject)->Values)
		{
			bool bAchieved = false;
			if (!IsValidName(Pair.Key) || !Pair.Value.IsValid() || !Pair.Value->TryGetBool(bAchieved))
			{
				return false;
			}
			OutAchievements.Add(Pair.Key, bAchieved);
		}
		for (const auto& Pair : (*StatsObject)->Values)
		{
			double Number = 0.0;
			if (!IsValidName(Pair.Key) || !Pair.Value.IsValid() || !Pair.Value->TryGetNumber(Number) || Number != FMath::FloorToDouble(Number)
				|| Number < double(MIN_int32) || Number > double(MAX_int32))
			{
				return false;
			}
			OutStats.Add(Pair.Key, static_cast<int32>(Number));
		}
		return true;
	}
}

bool FSteamStatsStore::IsValidName(const FString& Name)
{
	return !Name.IsEmpty() && Name.Len() <= MaxNameBytes && SteamPeer::IsPrintable(Name);
}

void FSteamStatsStore::Load(const FString& InFilename)
{
	Filename = InFilename;
	Achievements.Reset();
	Stats.Reset();
	bDirty = false;
	FString Text;
	if (!IFileManager::Get().FileExists(*Filename))
	{
		return;
	}
	if (FFileHelper::LoadFileToString(Text, *Filename) && ReadStore(Text, Achievements, Stats, &FSteamStatsStore::IsValidName))
	{
		return;
	}
	Achievements.Reset();
	Stats.Reset();
	const FString Aside = Filename + TEXT(".corrupt");
	const bool bMoved = IFileManager::Get().Move(*Aside, *Filename);
	UE_LOG(LogOnline, Warning, TEXT("Steam: the statistics file %s is damaged: %s; starting empty"), *Filename,
		bMoved ? *FString::Printf(TEXT("kept as %s"), *Aside) : TEXT("it could not be moved aside"));
}

bool FSteamStatsStore::Store()
{
	if (!bDirty)
	{
		return true;
	}
	TSharedRef<FJsonObject> Root = MakeShared<FJsonObject>();
	TSharedRef<FJsonObject> AchievementsObject = MakeShared<FJsonObject>();
	TSharedRef<FJsonObject> StatsObject = MakeShared<FJsonObject>();
	for (const auto& Pair : Achievements)
	{
		AchievementsObject->SetBoolField(Pair.Key, Pair.Value);
	}
	for (const auto& Pair : Stats)
	{
		StatsObject->SetNumberField(Pair.Key, static_cast<double>(Pair.Value));
	}
	Root->SetObjectField(TEXT("achievements"), AchievementsObject);
	Root->SetObjectField(TEXT("stats"), StatsObject);
	FString Text;
	if (!FJsonSerializer::Serialize(Root, TJsonWriterFactory<>::Create(&Text)) || Filename.IsEmpty() || !FFileHelper::SaveStringToFile(Text, *Filename))
	{
		UE_LOG(LogOnline, Warning, TEXT("Steam: could not write the statistics file %s"), *Filename);
		return false;
	}
	bDirty = false;
	return true;
}

bool FSteamStatsStore::GetAchievement(const FString& Name, bool& bOutAchieved) const
{
	const bool* Found = Achievements.Find(Name);
	bOutAchieved = Found != nullptr && *Found;
	return IsValidName(Name);
}

bool FSteamStatsStore::SetAchievement(const FString& Name, bool bAchieved)
{
	if (!IsValidName(Name) || (!Achievements.Contains(Name) && Achievements.Num() >= MaxEntries))
	{
		return false;
	}
	bool& Slot = Achievements.FindOrAdd(Name);
	bDirty |= Slot != bAchieved;
	Slot = bAchieved;
	return true;
}

bool FSteamStatsStore::GetStat(const FString& Name, int32& OutValue) const
{
	const int32* Found = Stats.Find(Name);
	OutValue = Found != nullptr ? *Found : 0;
	return IsValidName(Name);
}

bool FSteamStatsStore::SetStat(const FString& Name, int32 Value)
{
	if (!IsValidName(Name) || (!Stats.Contains(Name) && Stats.Num() >= MaxEntries))
	{
		return false;
	}
	int32& Slot = Stats.FindOrAdd(Name, Value - 1);
	bDirty |= Slot != Value;
	Slot = Value;
	return true;
}
