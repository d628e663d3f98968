#include "CorvainGameInstance.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SusResValidSaveGame.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "Game/SuspendAndResume/SuspendDataJournal.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>

namespace
{
	template <class T>
	T* ReadPart(TArrayView<const uint8> Bytes, UObject* Outer)
	{
		UZRNSaveGame* Part = UZRNSaveGame::ReadFromMemory(Bytes, Outer);
		T* Typed = Cast<T>(Part);
		if (Part != nullptr && Typed == nullptr)
		{
			Part->MarkAsGarbage();
		}
		return Typed;
	}
}

// A resume point as two save parts: two bytes give the marker's length, the marker ("susresvalid")
// follows, the rest is the payload ("susres"). Both go through their readers, the payload is
// chosen by the marker's number, and the integrity test judges the point as a start would; it
// must refuse or accept, never crash. What an input made is collected before the next one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size < 2)
	{
		return 0;
	}
	const int32 MarkerSize = FMath::Min<int32>((int32)Size - 2, Data[0] | (Data[1] << 8));
	const TArrayView<const uint8> Marker(Data + 2, MarkerSize);
	const TArrayView<const uint8> Payload(Data + 2 + MarkerSize, (int32)Size - 2 - MarkerSize);

	UCorvainGameInstance* Instance = NewObject<UCorvainGameInstance>(GetTransientPackage());
	USusResValidSaveGame* ReadMarker = ReadPart<USusResValidSaveGame>(Marker, Instance);
	USusResSaveGame* ReadPayload = ReadPart<USusResSaveGame>(Payload, Instance);
	FString Fault;
	Instance->SusResValidSaveGame = ReadMarker;
	Instance->SusResSaveGame = FSuspendDataJournal::ChoosePayload(ReadMarker, {ReadPayload}, Fault);
	USuspendAndResume* Service = Instance->GetSuspendAndResume();
	if (!Fault.IsEmpty())
	{
		Service->NoteLoadFault(Fault);
	}
	if (Instance->SusResSaveGame != nullptr && Instance->SusResValidSaveGame != nullptr)
	{
		Service->ValidateResumePointIntegrity();
		USuspendAndResume::DescribePayload(*Instance->SusResSaveGame);
	}
	Instance->MarkAsGarbage();
	CollectGarbage(RF_NoFlags);
	return 0;
}
