#include "ZRNSaveGame.h"

#include "Misc/Crc.h"
#include "UObject/Class.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "UObject/Package.h"

namespace
{
	constexpr int32 HeaderSize = 4 + 4 + 4 + 4;

	UClass* FindSaveGameClass(const FString& Path)
	{
		UClass* Class = Path.IsEmpty() ? nullptr : StaticLoadClass(UZRNSaveGame::StaticClass(), nullptr, *Path);
		// Only concrete save-game classes may be made from bytes.
		if (!Class || !Class->IsChildOf(UZRNSaveGame::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract | CLASS_Deprecated | CLASS_NewerVersionExists))
		{
			return nullptr;
		}
		return Class;
	}
}

bool UZRNSaveGame::Validate()
{
	return true;
}

void UZRNSaveGame::MarkAsDirty(ESavePriority Priority)
{
	OnSaveGameDirty.Broadcast(Priority);
}

void UZRNSaveGame::AppendDebugText(FString& Text) const
{
}

void UZRNSaveGame::ResetGameData_Implementation()
{
}

bool UZRNSaveGame::WriteToMemory(TArray<uint8>& OutBytes)
{
	TArray<uint8> Body;
	FMemoryWriter BodyWriter(Body, true);
	FString ClassPath = GetClass()->GetPathName();
	BodyWriter << ClassPath;
	BodyWriter.SetIsSaveGame(true);
	Serialize(BodyWriter);
	if (BodyWriter.IsError())
	{
		return false;
	}

	OutBytes.Reset();
	FMemoryWriter Writer(OutBytes, true);
	uint32 MagicValue = Magic;
	uint32 Version = FormatVersion;
	int32 BodySize = Body.Num();
	uint32 BodyCrc = FCrc::MemCrc32(Body.GetData(), Body.Num());
	Writer << MagicValue << Version << BodySize << BodyCrc;
	Writer.Serialize(Body.GetData(), Body.Num());
	return !Writer.IsError();
}

UZRNSaveGame* UZRNSaveGame::ReadFromMemory(TArrayView<const uint8> Bytes, UObject* Outer)
{
	if (Bytes.Num() < HeaderSize)
	{
		return nullptr;
	}
	FMemoryReaderView Reader(Bytes, true);
	uint32 MagicValue = 0;
	uint32 Version = 0;
	int32 BodySize = 0;
	uint32 BodyCrc = 0;
	Reader << MagicValue << Version << BodySize << BodyCrc;
	// The body is exactly the rest: a shorter or longer buffer was cut or padded.
	if (Reader.IsError() || MagicValue != Magic || Version != FormatVersion || BodySize != Bytes.Num() - HeaderSize)
	{
		return nullptr;
	}
	const TArrayView<const uint8> Body = Bytes.Slice(HeaderSize, BodySize);
	if (FCrc::MemCrc32(Body.GetData(), Body.Num()) != BodyCrc)
	{
		return nullptr;
	}
	FMemoryReaderView BodyReader(Body, true);
	FString ClassPath;
	BodyReader << ClassPath;
	UClass* Class = BodyReader.IsError() ? nullptr : FindSaveGameClass(ClassPath);
	if (!Class)
	{
		return nullptr;
	}
	UZRNSaveGame* SaveGame = NewObject<UZRNSaveGame>(Outer ? Outer : GetTransientPackage(), Class);
	BodyReader.SetIsSaveGame(true);
	SaveGame->Serialize(BodyReader);
	if (BodyReader.IsError())
	{
		SaveGame->MarkAsGarbage();
		return nullptr;
	}
	return SaveGame;
}
