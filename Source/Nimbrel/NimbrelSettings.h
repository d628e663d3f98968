#pragma once

#include "CoreMinimal.h"

namespace Nimbrel
{
// The plug-in's settings, read from section "Nimbrel" of the engine ini on every use so that a
// changed setting applies to the next request. The sign-in credential is never logged.
class NIMBREL_API FNimbrelSettings
{
public:
	static const TCHAR* const Section;

	// "https://" and the host of the services' REST interface.
	static FString GetServiceBaseUrl();
	// The bearer credential of the sign-in call.
	static FString GetAnonymousBearerToken();
};
}
