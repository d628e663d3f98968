#include "Game/Social/SocialGhostReplay.h"

#include "CorvainHelperLibrary.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"

bool FSocialGhostReplay::Serialize(FArchive& Ar)
{
	Ar << Version;
	return !Ar.IsError() && Version == CurrentVersion;
}

const TArray<uint8>& FSocialGhostReplay::GetSerializedData()
{
	if (SerializedData.IsEmpty())
	{
		Version = CurrentVersion;
		TArray<uint8> Raw;
		FMemoryWriter Writer(Raw, true);
		Serialize(Writer);
		if (!UCorvainHelperLibrary::CompressBuffer(Raw, SerializedData))
		{
			SerializedData.Empty();
		}
	}
	return SerializedData;
}

bool FSocialGhostReplay::SetSerializedData(const TArray<uint8>& Bytes)
{
	SerializedData = Bytes;
	TArray<uint8> Raw;
	if (UCorvainHelperLibrary::UncompressBuffer(Bytes, Raw))
	{
		FMemoryReader Reader(Raw, false);
		if (Serialize(Reader))
		{
			return true;
		}
	}
	SerializedData.Empty();
	return false;
}
