#include "CorvainGameInstance.h"

#include "Quillark.h"
#include "ZRNTweakableRegistry.h"

UCorvainGameInstance::UCorvainGameInstance()
{
}

void UCorvainGameInstance::Init()
{
	FZRNTweakableRegistry& Tweakables = FZRNTweakableRegistry::Get();
	Tweakables.LoadFromFile();
	UE_LOG(LogQuillark, Log, TEXT("Tweakables: %d of %d set from %s"), Tweakables.NumLoadedFromFile(), Tweakables.Num(),
		*FZRNTweakableRegistry::GetTweakablesFilePath());

	Super::Init();
}
