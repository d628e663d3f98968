#include "ZRNSaveGame.h"

#include "Misc/Crc.h"
#include "UObject/Class.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "Serialization/ObjectAndNameAsStringProxyArchive.h"
#include "UObject/Package.h"

namespace
{
	constexpr int32 HeaderSize = 4 + 4 + 4 + 4;

	// Object references as their paths, loaded on reading (a part is read at start, before the
	// content it names may be loaded); names and everything else as the inner archive has them.
	class FObjectPathArchive : public FObjectAndNameAsStringProxyArchive
	{
	public:
		explicit FObjectPathArchive(FArchive& Inner) : FObjectAndNameAsStringProxyArchive(Inner, true) { SetIsSaveGame(true); }

		using FObjectAndNameAsStringProxyArchive::operator<<;
		virtual FArchive& operator<<(FName& Value) override
		{
			InnerArchive << Value;
			if (InnerArchive.IsError())
			{
				SetError();
			}
			return *this;
		}
	};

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

	// Checks the header; false with the reason when the bytes cannot be a whole save part.
	bool CheckHeader(TArrayView<const uint8> Bytes, uint32& OutBodyCrc, uint32& OutVersion, FString& OutReason)
	{
		if (Bytes.Num() < HeaderSize)
		{
			OutReason = FString::Printf(TEXT("size: %d bytes, fewer than the %d-byte header"), Bytes.Num(), HeaderSize);
			return false;
		}
		FMemoryReaderView Reader(Bytes, true);
		uint32 MagicValue = 0;
		uint32 Version = 0;
		int32 BodySize = 0;
		Reader << MagicValue << Version << BodySize << OutBodyCrc;
		if (Reader.IsError() || MagicValue != UZRNSaveGame::Magic)
		{
			OutReason = FString::Printf(TEXT("magic: 0x%08x is not a save part"), MagicValue);
			return false;
		}
		OutVersion = Version;
		if (Version < UZRNSaveGame::FirstFormatVersion || Version > UZRNSaveGame::FormatVersion)
		{
			OutReason = FString::Printf(TEXT("version: format %u, this build reads %u to %u"), Version, UZRNSaveGame::FirstFormatVersion, UZRNSaveGame::FormatVersion);
			return false;
		}
		// The body is exactly the rest: a shorter or longer buffer was cut or padded.
		if (BodySize != Bytes.Num() - HeaderSize)
		{
			OutReason = FString::Printf(TEXT("size: the header gives %d body bytes, the part holds %d"), BodySize, Bytes.Num() - HeaderSize);
			return false;
		}
		return true;
	}

	UZRNSaveGame* ReadCheckedBytes(TArrayView<const uint8> Bytes, UObject* Outer, FString& OutReason)
	{
		uint32 BodyCrc = 0;
		uint32 Version = 0;
		if (!CheckHeader(Bytes, BodyCrc, Version, OutReason))
		{
			return nullptr;
		}
		const TArrayView<const uint8> Body = Bytes.Slice(HeaderSize, Bytes.Num() - HeaderSize);
		const uint32 ActualCrc = UZRNSaveGame::ComputeCheckValue(Version, Body);
		if (ActualCrc != BodyCrc)
		{
			OutReason = FString::Printf(TEXT("check value: CRC-32 0x%08x, the header gives 0x%08x"), ActualCrc, BodyCrc);
			return nullptr;
		}
		FMemoryReaderView BodyReader(Body, true);
		FString ClassPath;
		BodyReader << ClassPath;
		UClass* Class = BodyReader.IsError() ? nullptr : FindSaveGameClass(ClassPath);
		if (!Class)
		{
			OutReason = FString::Printf(TEXT("class: \"%s\" is no save-game class of this build"), *ClassPath);
			return nullptr;
		}
		UZRNSaveGame* SaveGame = NewObject<UZRNSaveGame>(Outer ? Outer : GetTransientPackage(), Class);
		BodyReader.SetIsSaveGame(true);
		bool bObjectsFailed = false;
		if (Version >= 2)
		{
			FObjectPathArchive Objects(BodyReader);
			SaveGame->Serialize(Objects);
			bObjectsFailed = Objects.IsError();
		}
		else
		{
			SaveGame->Serialize(BodyReader);
		}
		if (BodyReader.IsError() || bObjectsFailed)
		{
			SaveGame->MarkAsGarbage();
			OutReason = FString::Printf(TEXT("body: the data of class %s does not read"), *Class->GetName());
			return nullptr;
		}
		return SaveGame;
	}
}

uint32 UZRNSaveGame::ComputeCheckValue(uint32 Version, TArrayView<const uint8> Body)
{
	// From format 3 the check value covers the format as well: a part whose format was changed to
	// an older one that would still read its body is refused, not read the older way.
	const uint32 Seed = Version >= 3 ? FCrc::MemCrc32(&Version, sizeof(Version)) : 0u;
	return FCrc::MemCrc32(Body.GetData(), Body.Num(), Seed);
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
	FObjectPathArchive Objects(BodyWriter);
	Serialize(Objects);
	if (BodyWriter.IsError() || Objects.IsError())
	{
		return false;
	}

	OutBytes.Reset();
	FMemoryWriter Writer(OutBytes, true);
	uint32 MagicValue = Magic;
	uint32 Version = FormatVersion;
	int32 BodySize = Body.Num();
	uint32 BodyCrc = UZRNSaveGame::ComputeCheckValue(Version, Body);
	Writer << MagicValue << Version << BodySize << BodyCrc;
	Writer.Serialize(Body.GetData(), Body.Num());
	if (Writer.IsError())
	{
		return false;
	}
	LatestSerializedSize = OutBytes.Num();
	return true;
}

UZRNSaveGame* UZRNSaveGame::ReadFromMemory(TArrayView<const uint8> Bytes, UObject* Outer, FString* OutFailureReason)
{
	FString Reason;
	UZRNSaveGame* SaveGame = ReadCheckedBytes(Bytes, Outer, Reason);
	if (!SaveGame && OutFailureReason)
	{
		*OutFailureReason = MoveTemp(Reason);
	}
	return SaveGame;
}
