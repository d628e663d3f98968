#include "ZRNGameBlueprintLibrary.h"

namespace
{
bool GPIEModeForTesting = false;
}

bool UZRNGameBlueprintLibrary::IsPIEMode()
{
	return GPIEModeForTesting;
}

void UZRNGameBlueprintLibrary::SetPIEModeForTesting(bool bPIE)
{
	GPIEModeForTesting = bPIE;
}
