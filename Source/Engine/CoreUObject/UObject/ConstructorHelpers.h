#pragma once

#include "CoreMinimal.h"
#include "UObject/UObjectGlobals.h"

namespace ConstructorHelpers
{
	/**
	 * An asset a class's constructor needs, looked up by its path (plain or "Class'/Path'")
	 * when the finder is made. Kept in a function-local static, it looks up once per process
	 * however many objects the constructor makes. A path that loads nothing leaves Object null
	 * and is reported once, by the loader's failed-to-find warning.
	 */
	template <class T>
	struct FObjectFinder
	{
		explicit FObjectFinder(const TCHAR* ObjectToFind)
			: Object(LoadObject<T>(nullptr, ObjectToFind))
		{
		}

		bool Succeeded() const { return Object != nullptr; }

		T* Object = nullptr;
	};
}
