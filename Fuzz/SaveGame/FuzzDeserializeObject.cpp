#include "CorvainHelperLibrary.h"
#include "CorvainSaveGame.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/FieldIterator.h"
#include "UObject/Property.h"

#include <cstddef>
#include <cstdint>

/*
 * The save game is the richest reflected class at hand: structs, arrays, maps, enums, names.
 * One root object is made once; after each input its properties are put back to the class
 * defaults and the objects the input made inside it are collected, so every input starts from
 * the same object and frees what it allocated (libFuzzer takes more allocations than frees in
 * one input for a possible leak and rescans the whole heap).
 */
namespace
{
	UCorvainSaveGame* GRoot = nullptr;

	void ResetRoot()
	{
		const UObject* Defaults = UCorvainSaveGame::StaticClass()->GetDefaultObject();
		for (TFieldIterator<FProperty> It(UCorvainSaveGame::StaticClass()); It; ++It)
		{
			It->CopyCompleteValue_InContainer(GRoot, Defaults);
		}
		TArray<UObject*> Made;
		GetObjectsWithOuter(GRoot, Made);
		if (!Made.IsEmpty())
		{
			for (UObject* Object : Made)
			{
				Object->MarkAsGarbage();
			}
			CollectGarbage(RF_NoFlags);
		}
	}
}

extern "C" int LLVMFuzzerInitialize(int* ArgC, char*** ArgV)
{
	GRoot = NewObject<UCorvainSaveGame>(GetTransientPackage());
	GRoot->AddToRoot();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	UCorvainHelperLibrary::DeserializeObject(GRoot, TArrayView<const uint8>(Data, (int32)Size));
	ResetRoot();
	return 0;
}
