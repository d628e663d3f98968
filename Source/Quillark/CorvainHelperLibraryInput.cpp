#include "CorvainHelperLibrary.h"

#include "CorvainSaveGameTypes.h"

EControllerVendor UCorvainHelperLibrary::GetControllerType()
{
	return EControllerVendor::None;
}
