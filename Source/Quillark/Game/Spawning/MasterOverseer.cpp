#include "MasterOverseer.h"

void UMasterOverseer::ResetAllBiomeData()
{
	++NumBiomeDataResets;
}
