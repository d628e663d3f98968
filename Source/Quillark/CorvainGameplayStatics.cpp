#include "CorvainGameplayStatics.h"

#include "CorvainGameInstance.h"

void UCorvainGameplayStatics::SetSavingDisabledWithId(const UObject* WorldContextObject, FName Id, bool bDisabled)
{
	if (UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(WorldContextObject))
	{
		GameInstance->SetSavingDisabledWithId(Id, bDisabled);
	}
}
