/*
 * Derives a culture's language by cutting its name at the first separator: "ar-SA" gives "ar",
 * "en" stays whole.
 */
#include "Internationalization/Culture.h"

FString FCulture::GetTwoLetterISOLanguageName() const
{
	int32 Index = 0;
	while (Index < Name.Len() && Name[Index] != TEXT('-') && Name[Index] != TEXT('_'))
	{
		++Index;
	}
	return Name.Left(Index);
}
