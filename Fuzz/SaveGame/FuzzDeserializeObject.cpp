#include "CorvainHelperLibrary.h"
#include "CorvainSaveGame.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>

// The save game is the richest reflected class at hand: structs, arrays, maps, enums, names.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	static int32 Runs = 0;
	UCorvainSaveGame* Root = NewObject<UCorvainSaveGame>(GetTransientPackage());
	UCorvainHelperLibrary::DeserializeObject(Root, TArrayView<const uint8>(Data, (int32)Size));
	Root->MarkAsGarbage();
	if (++Runs % 256 == 0)
	{
		CollectGarbage(RF_NoFlags);
	}
	return 0;
}
