// Runs the Khronos glTF validator on a file and prints the report: a first line with the counts
// ("errors 0 warnings 0 infos 3 hints 0"), then one line per message (severity, code, pointer,
// text). Exit status 2 when the validator could not run.
//
//   node validate_gltf.js VALIDATOR_FOLDER FILE
const fs = require('fs');
const path = require('path');

const validator = require(path.join(process.argv[2], 'node_modules', 'gltf-validator'));
const file = process.argv[3];
const severities = ['error', 'warning', 'info', 'hint'];

validator.validateBytes(new Uint8Array(fs.readFileSync(file)), { uri: path.basename(file), maxIssues: 0 })
  .then((report) => {
    const issues = report.issues;
    console.log(`errors ${issues.numErrors} warnings ${issues.numWarnings} infos ${issues.numInfos} hints ${issues.numHints}`);
    for (const m of issues.messages) console.log(`${severities[m.severity]} ${m.code} ${m.pointer || ''} ${m.message}`);
  })
  .catch((error) => {
    console.error(error);
    process.exit(2);
  });
