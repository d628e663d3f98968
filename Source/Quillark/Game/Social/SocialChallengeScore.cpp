#include "Game/Social/SocialChallengeScore.h"

#include "Serialization/Archive.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"

#include <cmath>

void FSocialChallengeScoreData::SerializeFields(FArchive& Ar)
{
	Ar << MoneyObtained;
	Ar << ChallengeTime;
	Ar << TimeRemaining;
	Ar << PeakAdrenaline;
	Ar << EnemiesKilled;
	Ar << RoomsExplored;
	Ar << DamageTaken;
	Ar << CorpseLocation;
	Ar << CorpseRoomId;
	uint8 Finish = static_cast<uint8>(FinishType);
	Ar << Finish;
	FinishType = static_cast<EChallengeFinishType>(Finish);
	Ar << TimeOfCompletion;
	if (Version > OldestVersion)
	{
		Ar << TTPhase;
		Ar << TTRoom;
	}
}

bool FSocialChallengeScoreData::HasPlausibleValues() const
{
	// The finish type must be an entry of the enumeration, and a location or time that is not a
	// number would place a corpse nowhere.
	return static_cast<uint8>(FinishType) <= static_cast<uint8>(EChallengeFinishType::GotToEnd) && std::isfinite(DamageTaken)
		&& std::isfinite(CorpseLocation.X) && std::isfinite(CorpseLocation.Y) && std::isfinite(CorpseLocation.Z) && std::isfinite(TimeOfCompletion);
}

bool FSocialChallengeScoreData::Serialize(FArchive& Ar)
{
	if (!Ar.IsLoading())
	{
		Ar << Version;
		SerializeFields(Ar);
		return !Ar.IsError();
	}
	// Read into a copy: a refused record leaves this one as it was.
	FSocialChallengeScoreData Read = *this;
	Ar << Read.Version;
	if (Ar.IsError() || (Read.Version != OldestVersion && Read.Version != CurrentVersion))
	{
		return false;
	}
	Read.SerializeFields(Ar);
	if (Ar.IsError() || !Read.HasPlausibleValues())
	{
		return false;
	}
	*this = MoveTemp(Read);
	return true;
}

bool FSocialChallengeScoreData::ReadFromBytes(const TArray<uint8>& Bytes, FSocialChallengeScoreData& OutData)
{
	if (Bytes.Num() != OldestVersionSize && Bytes.Num() != CurrentVersionSize)
	{
		return false;
	}
	FMemoryReader Reader(Bytes);
	FSocialChallengeScoreData Read = OutData;
	// The version must be the one of the record's length: nothing may be left over.
	if (!Read.Serialize(Reader) || Reader.Tell() != Bytes.Num())
	{
		return false;
	}
	OutData = MoveTemp(Read);
	return true;
}

TArray<uint8> FSocialChallengeScoreData::WriteToBytes() const
{
	TArray<uint8> Bytes;
	FMemoryWriter Writer(Bytes);
	FSocialChallengeScoreData Copy = *this;
	Copy.Serialize(Writer);
	return Bytes;
}
