// What the application's two test programs share in their mains: a home of their own, and running
// every test class they hold or the one named on the command line.
#pragma once

#include <QObject>

#include <vector>

class QTemporaryDir;

namespace TestMain {

// Settings, user data and the desktop's file types of every test and of every morvane it starts
// go below home (HOME and the XDG folders), never to the user's. Call before the application
// object is made.
void useOwnHome(const QTemporaryDir& home);

// "<program> ClassName [QTest options]" runs that class only, without a class name all of them;
// 0 when every test passed. A class the program does not hold is a failure.
int run(const std::vector<QObject*>& tests);

}  // namespace TestMain
