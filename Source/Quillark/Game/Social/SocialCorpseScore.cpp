/*
 * Turns the corpse list into compressed bytes and back. One routine per corpse serves both
 * directions, so the field order is written down once. Serialize frames those corpses with the
 * version and count, and the two data methods wrap it in memory archives and compression.
 */
#include "Game/Social/SocialCorpseScore.h"

#include "CorvainHelperLibrary.h"
#include "Serialization/Archive.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"

namespace
{
	// Account id (its count), room id, location; the replay's length when it is carried.
	constexpr int64 MinCorpseBytes = 4 + 8 + 3 * 4;

	void SerializeCorpse(FSocialCorpse& Corpse, bool bWithReplayBytes, FArchive& Ar)
	{
		Ar << Corpse.AccountId << Corpse.RoomId << Corpse.RelativeLocation.X << Corpse.RelativeLocation.Y << Corpse.RelativeLocation.Z;
		if (Ar.IsLoading() && Corpse.RelativeLocation.ContainsNaN())
		{
			// A ghost placed at no place: the writer never makes one.
			Ar.SetError();
			return;
		}
		if (!bWithReplayBytes)
		{
			return;
		}
		// The length precedes the bytes, so a reader can check it against the limit and the
		// remaining data before allocating.
		int32 Length = Corpse.GhostReplay.Num();
		Ar << Length;
		if (Ar.IsLoading())
		{
			if (Ar.IsError() || Length < 0 || Length > FSocialCorpseScore::MaxReplayBytes || !Ar.CanHoldItems(Length, 1))
			{
				Ar.SetError();
				return;
			}
			Corpse.GhostReplay.SetNumUninitialized(Length);
		}
		Ar.Serialize(Corpse.GhostReplay.GetData(), Length);
	}
}

bool FSocialCorpseScore::Serialize(bool bWithReplayBytes, FArchive& Ar, bool bAcceptAnyVersion)
{
	if (!Ar.IsLoading())
	{
		Ar << Version;
		int32 Count = Corpses.Num();
		Ar << Count;
		for (FSocialCorpse& Corpse : Corpses)
		{
			SerializeCorpse(Corpse, bWithReplayBytes, Ar);
		}
		return !Ar.IsError();
	}
	// Everything is read into a local container and moved over this one only at the end.
	FSocialCorpseScore Read;
	int32 Count = 0;
	Ar << Read.Version << Count;
	if (Ar.IsError() || (Read.Version != CurrentVersion && !bAcceptAnyVersion))
	{
		return false;
	}
	// A corpse takes at least 24 bytes, or 28 with its replay length, so ten with replays need 280
	// bytes.
	if (Count < 0 || Count > MaxCorpses || !Ar.CanHoldItems(Count, MinCorpseBytes + (bWithReplayBytes ? 4 : 0)))
	{
		return false;
	}
	Read.Corpses.SetNum(Count);
	for (int32 Index = 0; Index < Count && !Ar.IsError(); ++Index)
	{
		SerializeCorpse(Read.Corpses[Index], bWithReplayBytes, Ar);
	}
	if (Ar.IsError())
	{
		return false;
	}
	*this = MoveTemp(Read);
	return true;
}

TArray<uint8> FSocialCorpseScore::GetSerializedData(bool bWithReplayBytes)
{
	// Serialize writes Version as it stands, so the current number is set first.
	Version = CurrentVersion;
	TArray<uint8> Raw;
	FMemoryWriter Writer(Raw, true);
	TArray<uint8> Packed;
	if (!Serialize(bWithReplayBytes, Writer, false) || !UCorvainHelperLibrary::CompressBuffer(Raw, Packed))
	{
		Packed.Empty();
	}
	return Packed;
}

bool FSocialCorpseScore::SetSerializedData(bool bWithReplayBytes, const TArray<uint8>& Bytes, bool bAcceptAnyVersion)
{
	TArray<uint8> Raw;
	if (!UCorvainHelperLibrary::UncompressBuffer(Bytes, Raw, MaxInflatedBytes))
	{
		return false;
	}
	FMemoryReader Reader(Raw, false);
	return Serialize(bWithReplayBytes, Reader, bAcceptAnyVersion);
}
